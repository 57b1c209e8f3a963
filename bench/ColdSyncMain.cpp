// cold-sync SERVER_URL EMPTY_FOLDER
// One cold sync, as a first launch with nothing cached makes it: the master files, the logos the
// rink list shows, then for every listed rink what its windows ask for (the main file, the
// notices, the photo and document collections, each venue's schedules and the weekly files of
// this and next week). The folder serves as the application-support folder. Prints the
// wall time; the URLs fetched are the "Requesting file from server: " lines of the output.

#include "platform/core/Value.h"
#include "sync/local/AppErrorLog.h"
#include "sync/local/AppSupport.h"
#include "sync/local/MessageLog.h"
#include "sync/master/DataModel.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <cstdio>

namespace {

// Runs the event loop until no request of the model or its rink stores is outstanding.
bool settle(const DataModel& model) {
    const auto outstanding = [&] {
        if (!model.refreshState().requestedFiles.empty()) return true;
        for (const auto& rink : model.recentRinks())
            if (!rink->refreshState().requestedFiles.empty()) return true;
        return false;
    };
    QDeadlineTimer limit(120000);
    while (outstanding()) {
        if (limit.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: cold-sync SERVER_URL EMPTY_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    setAppSupportURL(folder);
    setAppErrorLog(std::make_shared<MessageLog>(folder, "error-log", 500, 0600));

    const auto start = std::chrono::steady_clock::now();
    const auto model = DataModel::create();
    model->restoreState({{"glissaraServerURL", platform::Value::fromString(argv[1])}});
    bool done = settle(*model);
    model->performRefresh();
    for (const auto& info : model->rinkList()) {
        info->logoImage();
        info->darkLogoImage();
        const auto rink = model->rinkData(info->rinkID);
        rink->readMainFile();
        rink->checkRefresh();
    }
    done = done && settle(*model);
    const DayCode thisWeek = weekStart(currentDayCode());
    for (const auto& rink : model->recentRinks()) {
        rink->readNoticesFile();
        rink->readPhotoCollectionFile();
        rink->readDocCollectionFile();
        for (const auto& venue : rink->venues())
            venue->weeklySchedule(thisWeek);
    }
    done = done && settle(*model);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    platform::Value::Dictionary state;
    model->saveState(state);
    const bool clean = model->errorCode() == ErrorCode::noError;
    std::printf("cold sync: %.1f ms%s\n", std::chrono::duration<double, std::milli>(elapsed).count(),
                clean ? "" : " (with errors)");
    return done && clean ? 0 : 1;
}
