// cold-sync SERVER_URL EMPTY_FOLDER [--warm]
// One cold sync, as a first launch with nothing cached makes it: the master files, the logos the
// rink list shows, then for every listed rink what its windows ask for (the main file, the
// notices, the photo and document collections, each venue's schedules and the weekly files of
// this and next week). The folder serves as the application-support folder. Prints the
// wall time and the most threads the process had; the URLs fetched are the "Requesting file from
// server: " lines of the output. With --warm, every store is then asked to refresh now, after a
// line "----- warm refresh", and the refresh's wall time is printed.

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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

long mostThreads = 0;

void countThreads() {
    const auto tasks = std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                     std::filesystem::directory_iterator());
    mostThreads = std::max(mostThreads, long(tasks));
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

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
        countThreads();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool warm = argc == 4 && std::string(argv[3]) == "--warm";
    if (argc != 3 && !warm) {
        std::fprintf(stderr, "usage: cold-sync SERVER_URL EMPTY_FOLDER [--warm]\n");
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
    bool clean = model->errorCode() == ErrorCode::noError;
    std::printf("cold sync: %.1f ms%s\n", millisecondsSince(start), clean ? "" : " (with errors)");
    std::printf("threads: %ld at most\n", mostThreads);

    if (warm) {
        std::printf("----- warm refresh\n");
        std::fflush(stdout);
        const auto warmStart = std::chrono::steady_clock::now();
        model->refreshNow();
        for (const auto& rink : model->recentRinks())
            rink->refreshNow();
        done = done && settle(*model);
        clean = clean && model->errorCode() == ErrorCode::noError;
        std::printf("warm refresh: %.1f ms%s\n", millisecondsSince(warmStart), clean ? "" : " (with errors)");
    }
    // No saving of the state: a quit would tidy the folder away (these rinks were never shown),
    // which is no part of a sync and which curl's side does not do.
    return done && clean ? 0 : 1;
}
