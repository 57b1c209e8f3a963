#pragma once

#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "publisher/Publisher.h"
#include "support/EventLoop.h"
#include "support/FixtureServer.h"
#include "support/TemporaryFolder.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/encoding/DataEncoder.h"
#include "sync/files/RinksFile.h"
#include "sync/local/AppErrorLog.h"
#include "sync/local/AppSupport.h"
#include "sync/local/MessageLog.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/AlertPresenter.h"
#include "sync/notifications/UrlOpener.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace fixture {

namespace fs = std::filesystem;

using platform::Data;
using platform::TimeInterval;
using platform::Value;

// Wednesday 6 March 2024, 12:00 UTC: the publication and the tests' "now" (tests run in UTC).
constexpr TimeInterval publicationTime = 731419200.0;
constexpr TimeInterval day = 86400;

// Records the alerts and answers each with the button the test chose.
class RecordingAlerts final : public AlertPresenter {
public:
    void present(const std::string& message, const std::string& informativeText,
                 const std::vector<std::string>& buttons, Choice chosen) override {
        alerts.push_back({message, informativeText, buttons});
        chosen(answer);
    }
    std::vector<AlertRequest> alerts;
    int answer = 1;
};

class RecordingOpener final : public UrlOpener {
public:
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// A data server on 127.0.0.1 serving the publication of the sample (copied afresh for every test),
// an empty application-support folder, the error log, recorded alerts and a fixed clock.
class DataModelTest : public testing::Test {
protected:
    // The sample is published by the publishing command (which draws its images in a GUI
    // application of its own), for the day of publicationTime and the test server.
    static void SetUpTestSuite() {
        server = new support::FixtureServer;
        publication = new support::TemporaryFolder;
        QProcess publishing;
        publishing.start(QStringLiteral(GLISSARA_PUBLISH_COMMAND),
                         {GLISSARA_SAMPLE, QString::fromStdString(publication->path().string()), "--today",
                          "2024-03-06", "--server-url", QString::fromStdString(server->url("/glissara"))});
        ASSERT_TRUE(publishing.waitForFinished(60000));
        ASSERT_EQ(publishing.exitCode(), 0) << publishing.readAllStandardError().toStdString();
    }

    static void TearDownTestSuite() {
        delete publication;
        delete server;
    }

    void SetUp() override {
        platform::Clock::setNow(publicationTime);
        currentDay() = currentDayCode();
        std::filesystem::copy(publication->path(), served.path(), std::filesystem::copy_options::recursive);
        server->setFolder(served.path());
        server->clear();
        setAppSupportURL(appSupport.path());
        errorLog = std::make_shared<MessageLog>(appSupport.path(), "error-log", 500, 0600);
        setAppErrorLog(errorLog);
        setAlertPresenter(&alerts);
        setUrlOpener(&opener);
    }

    void TearDown() override {
        if (model) quit();
        model.reset();
        support::drainMainThread();
        for (const auto& path : scripted)
            server->unscript(path);
        for (const auto& path : held)
            server->release(path);
        setAlertPresenter(nullptr);
        setUrlOpener(nullptr);
        setAppErrorLog(nullptr);
        platform::Clock::setNow(std::nullopt);
    }

    std::string serverURL() const { return server->url("/glissara"); }

    // A launch as the application makes it: a new model restoring the state, which names the test
    // server unless it names another one.
    DataModel& launch(Value::Dictionary state = {}) {
        state.try_emplace("glissaraServerURL", Value::fromString(serverURL()));
        model = DataModel::create();
        model->restoreState(state);
        return *model;
    }

    // A quit as the application makes it: the keys written into the "application-state" archive
    // and read back from it. The model goes away.
    Value::Dictionary quit() {
        Value::Dictionary state;
        model->saveState(state);
        model.reset();
        support::drainMainThread();
        const auto file = appSupport.path() / "application-state";
        EXPECT_TRUE(platform::FileManager::writeFileAtomically(
            file, platform::KeyedArchiver::archivedData(Value::fromDictionary(state))));
        const auto bytes = platform::FileManager::readFile(file);
        const auto root =
            bytes ? platform::KeyedUnarchiver::unarchive(*bytes, {RinkData::archiveClassName}) : std::nullopt;
        EXPECT_TRUE(root && root->asDictionary());
        return root && root->asDictionary() ? *root->asDictionary() : Value::Dictionary{};
    }

    // Runs the main loop until no request of the model or of its rink stores is outstanding and
    // what their completions handed to the main thread has been delivered.
    void settle() {
        ASSERT_TRUE(support::runLoopUntil([&] {
            if (!model->refreshState().requestedFiles.empty()) return false;
            for (const auto& rink : model->recentRinks())
                if (!rink->refreshState().requestedFiles.empty()) return false;
            return true;
        }));
        support::drainMainThread();
        support::drainMainThread();
    }

    // Runs the main loop until the running master refresh has ended and armed the next one.
    void awaitRefreshEnd() {
        ASSERT_TRUE(support::runLoopUntil([&] {
            return !model->refreshInProgress() && model->refreshTimer() && model->refreshTimer()->isValid();
        }));
        settle();
    }

    // The master refresh the timer brings, run to its end.
    void fireMasterRefresh() {
        ASSERT_TRUE(model->refreshTimer());
        model->refreshTimer()->fire();
        awaitRefreshEnd();
    }

    static support::FixtureServer::Answer answer(int status, std::string body) {
        support::FixtureServer::Answer scripted;
        scripted.status = status;
        scripted.body = std::move(body);
        return scripted;
    }
    void script(const std::string& path, support::FixtureServer::Answer answer) {
        server->script(path, std::move(answer));
        scripted.insert(path);
    }
    // Holds the answers to the path back until released (at the latest when the test ends).
    void hold(const std::string& path) {
        server->hold(path);
        held.insert(path);
    }

    // The paths requested since the last clear, below "/glissara/", in order.
    std::vector<std::string> requestedPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : server->requests())
            paths.push_back(request.path.substr(std::string("/glissara/").size()));
        return paths;
    }

    // The date a published master file holds (its first field), or the date the rink list
    // announces for a logo ("logos/101-dark.png").
    static TimeInterval publishedDate(const std::string& path) {
        const fs::path root = serverRoot(publication->path());
        const auto bytes =
            platform::FileManager::readFile(root / (path.starts_with("logos/") ? "rinks.b1" : path));
        EXPECT_TRUE(bytes) << path;
        DataDecoder decoder(bytes.value_or(Data{}));
        if (!path.starts_with("logos/")) return decoder.getDouble();
        const auto rinks = RinksFile::decode(decoder);
        EXPECT_TRUE(rinks);
        for (const RinkRecord& rink : rinks ? rinks->rinks : std::vector<RinkRecord>{}) {
            const std::string id = std::to_string(rink.rinkID);
            if (path == "logos/" + id + ".png") return rink.fields.logoFileDate.value_or(0);
            if (path == "logos/" + id + "-dark.png") return rink.fields.darkLogoFileDate.value_or(0);
        }
        ADD_FAILURE() << "no such logo " << path;
        return 0;
    }
    std::filesystem::path servedFile(const std::string& path) const {
        return serverRoot(served.path()) / path;
    }

    // A "root.b1" as the server would publish it, with the given versions and master-file dates.
    static std::string rootFile(PackedVersion current, PackedVersion minimum,
                                const std::vector<std::pair<std::string, TimeInterval>>& dates,
                                const std::string& updateURL = "https://glissara.example/download") {
        DataEncoder e;
        e.putInt64(current);
        e.putInt64(minimum);
        e.putInt64(0);
        e.putInt64(0);
        e.putString(updateURL);
        e.putInt(std::int64_t(dates.size()));
        for (const auto& [name, date] : dates) {
            e.putString(name);
            e.putDouble(date);
        }
        const Data bytes = e.data();
        return std::string(bytes.begin(), bytes.end());
    }

    // A "rinks.b1" of plain rinks "Rink <ID>" on the test server, in the order given.
    static std::string rinksFile(TimeInterval date, const std::vector<std::int64_t>& rinkIDs);

    std::vector<std::string> errorLogTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : errorLog->logMessages())
            texts.push_back(message.msg);
        return texts;
    }

    static inline support::FixtureServer* server = nullptr;
    static inline support::TemporaryFolder* publication = nullptr;

    support::TemporaryFolder served;
    support::TemporaryFolder appSupport;
    std::shared_ptr<MessageLog> errorLog;
    RecordingAlerts alerts;
    RecordingOpener opener;
    std::shared_ptr<DataModel> model;
    std::set<std::string> scripted;
    std::set<std::string> held;
};

inline std::string DataModelTest::rinksFile(TimeInterval date, const std::vector<std::int64_t>& rinkIDs) {
    DataEncoder e;
    e.putDouble(date);
    e.putInt(std::int64_t(rinkIDs.size()));
    for (const std::int64_t id : rinkIDs) {
        e.putInt(id);
        e.putString("Rink " + std::to_string(id));
        for (int field = 0; field < 4; ++field)
            e.putString(""); // street, city, state, zip
        e.putUInt64(0);
        e.putDouble(0);
        e.putDouble(0);
        e.putString("UTC");
        e.putString("");
        e.putString(server->url("/glissara"));
        e.putString("rinks/" + std::to_string(id));
        e.putBool(false);
        e.putBool(false);
    }
    const Data bytes = e.data();
    return std::string(bytes.begin(), bytes.end());
}

// The rink IDs of a list of rink records or stores, in list order.
template <typename Record>
std::vector<std::int64_t> idsOf(const std::vector<std::shared_ptr<Record>>& records) {
    std::vector<std::int64_t> ids;
    for (const auto& record : records)
        ids.push_back(record->rinkID);
    return ids;
}

} // namespace fixture
