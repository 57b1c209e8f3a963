#pragma once

#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"
#include "publisher/Publisher.h"
#include "support/EventLoop.h"
#include "support/FixtureServer.h"
#include "support/TemporaryFolder.h"
#include "sync/encoding/DataEncoder.h"
#include "sync/local/AppErrorLog.h"
#include "sync/local/AppSupport.h"
#include "sync/local/LocalFiles.h"
#include "sync/local/MessageLog.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/RinkListOwner.h"
#include "sync/records/Venue.h"
#include "sync/records/WeeklySchedule.h"
#include "sync/rink/RinkData.h"
#include "sync/rink/RinkDataOwner.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace fixture {

using platform::Data;
using platform::TimeInterval;

// Wednesday 6 March 2024, 12:00 UTC: the publication and the tests' "now" (tests run in UTC).
constexpr TimeInterval publicationTime = 731419200.0;
constexpr std::int64_t rinkID = 101;
inline const std::string rinkPath = "rinks/101/";

// The data model as far as the rink store needs it: the rink list's records, the launch flag
// and the rink list's lock.
class FakeDataModel final : public RinkDataOwner, public RinkListOwner {
public:
    std::shared_ptr<RinkInfo> rinkInfoForID(std::int64_t id) const override {
        const auto found = rinks.find(id);
        return found == rinks.end() ? nullptr : found->second;
    }
    bool appIsLaunching() const override { return launching; }
    void downloadLogo(const std::shared_ptr<RinkInfo>&) override {}
    void downloadDarkLogo(const std::shared_ptr<RinkInfo>&) override {}
    std::recursive_mutex& rinkListLock() const override { return lock; }
    std::shared_ptr<const void> notificationSender() const override { return sender; }

    std::map<std::int64_t, std::shared_ptr<RinkInfo>> rinks;
    bool launching = false;
    std::shared_ptr<int> sender = std::make_shared<int>(0);
    mutable std::recursive_mutex lock;
};

// "rinks.b1" listing the fixture's rink with its data below the server URL.
inline Data fixtureRinksFile(const std::string& serverUrl) {
    DataEncoder encoder = DataEncoder::withCapacity(1024);
    encoder.putDouble(700000000);
    encoder.putInt(1);
    encoder.putInt(rinkID);
    for (const char* text : {"Harborview Ice Arena", "45 Wharf Street", "Port Ellery", "MA", "01970"})
        encoder.putString(text);
    encoder.putUInt64(0);
    encoder.putDouble(42.5);
    encoder.putDouble(-70.9);
    encoder.putString("America/New_York");
    encoder.putString("https://rink.example");
    encoder.putString(serverUrl);
    encoder.putString("rinks/101");
    encoder.putBool(false);
    encoder.putBool(false);
    return encoder.data();
}

// A data server on 127.0.0.1 serving a copy of the publication of rink.json, an empty
// application-support folder, the error log, the rink list's record and a fixed clock.
class RinkDataTest : public testing::Test {
public:
    static void SetUpTestSuite() {
        publication = new support::TemporaryFolder;
        PublishOptions options;
        options.publicationTime = publicationTime;
        // The rinks' server URL is filled in per test, with the test server's port.
        options.serverUrl = "http://127.0.0.1:1/glissara";
        std::string error;
        const auto files = publish(GLISSARA_RINK_FIXTURE, publication->path(), options, &error);
        ASSERT_TRUE(files) << error;
        manifest = new std::vector<PublishedFile>(*files);
    }

    static void TearDownTestSuite() {
        delete manifest;
        delete publication;
    }

    void SetUp() override {
        platform::Clock::setNow(publicationTime);
        std::filesystem::copy(publication->path(), served.path(), std::filesystem::copy_options::recursive);
        server.setFolder(served.path());
        setAppSupportURL(appSupport.path());
        errorLog = std::make_shared<MessageLog>(appSupport.path(), "error-log", 500, 0600);
        setAppErrorLog(errorLog);
        RinkInfoFields fields;
        fields.name = "Harborview Ice Arena";
        fields.serverUrl = server.url("/glissara");
        fields.dataPath = "rinks/101";
        info = std::make_shared<RinkInfo>(rinkID, fields);
        dataModel.rinks[rinkID] = info;
        setRinkDataOwner(&dataModel);
        setRinkListOwner(&dataModel);
    }

    void TearDown() override {
        // Answers held back are released: every store still kept by a request or a post it
        // made then goes away while the main loop runs.
        serverHolder.reset();
        EXPECT_TRUE(
            support::runLoopUntil([] { return platform::InstanceCounted<RinkData>::liveInstances() == 0; }));
        support::drainMainThread();
        setRinkDataOwner(nullptr);
        setRinkListOwner(nullptr);
        setAppErrorLog(nullptr);
        platform::Clock::setNow(std::nullopt);
    }

    // The published file below the base URL ("rinks/101/main.b1").
    static const PublishedFile& published(const std::string& path) {
        const auto found = std::find_if(manifest->begin(), manifest->end(),
                                        [&](const PublishedFile& file) { return file.path == path; });
        EXPECT_NE(found, manifest->end()) << path;
        return *found;
    }
    // The rink's published data files: every .b1 file below its data path.
    static std::vector<std::string> rinkDataFiles() {
        std::vector<std::string> names;
        for (const PublishedFile& file : *manifest)
            if (file.path.starts_with(rinkPath) && file.path.ends_with(".b1"))
                names.push_back(file.path.substr(rinkPath.size()));
        return names;
    }
    static std::vector<std::string> weeklyFiles() {
        std::vector<std::string> names;
        for (const std::string& name : rinkDataFiles())
            if (name.find("_week-") != std::string::npos) names.push_back(name);
        return names;
    }

    std::filesystem::path servedFile(const std::string& name) const {
        return serverRoot(served.path()) / (rinkPath + name);
    }
    std::filesystem::path rinkFolder() const { return appSupport.path() / "rink-101"; }
    std::filesystem::path cachedFile(const std::string& name) const { return rinkFolder() / name; }
    std::string serverPath(const std::string& name) const { return "/glissara/" + rinkPath + name; }
    std::string fileURL(const std::string& name) const { return server.url(serverPath(name)); }
    int requests(const std::string& name) const { return server.count(serverPath(name)); }
    // The rink files requested since the last clear, in order.
    std::vector<std::string> requestedNames() const {
        std::vector<std::string> names;
        for (const auto& request : server.requests())
            names.push_back(request.path.substr(std::string("/glissara/").size() + rinkPath.size()));
        return names;
    }

    // Runs the main loop until no request of the rink is outstanding and what its completions
    // handed to the main thread has been delivered.
    static void settle(RinkData& rink) {
        ASSERT_TRUE(support::runLoopUntil([&] { return rink.refreshState().requestedFiles.empty(); }));
        support::drainMainThread();
    }
    // A refresh as the user asks for one, run to its end and its next timer.
    static void refresh(RinkData& rink) {
        rink.refreshNow();
        ASSERT_TRUE(support::runLoopUntil([&] {
            return !rink.refreshInProgress() && rink.refreshTimer() && rink.refreshTimer()->isValid();
        }));
        settle(rink);
    }
    // What the views ask for of a freshly shown rink: the collections and every published week.
    static void readEverything(RinkData& rink);

    static Data bytesOf(const std::filesystem::path& file) {
        auto bytes = platform::FileManager::readFile(file);
        EXPECT_TRUE(bytes) << file;
        return bytes.value_or(Data{});
    }
    static support::FixtureServer::Answer answer(int status, const std::string& body) {
        support::FixtureServer::Answer reply;
        reply.status = status;
        reply.body = body;
        return reply;
    }
    // An answer that never comes while the test runs.
    static support::FixtureServer::Answer silence() {
        support::FixtureServer::Answer reply;
        reply.behaviour = support::FixtureServer::Behaviour::noAnswer;
        return reply;
    }
    static std::string textOf(const Data& bytes) { return std::string(bytes.begin(), bytes.end()); }
    // Writes the file with its leading date (and every other copy of that date in it) changed.
    static void redate(const std::filesystem::path& file, TimeInterval from, TimeInterval to) {
        Data bytes = bytesOf(file);
        const auto old = std::bit_cast<std::array<std::uint8_t, 8>>(from);
        const auto now = std::bit_cast<std::array<std::uint8_t, 8>>(to);
        for (auto at = bytes.begin();
             (at = std::search(at, bytes.end(), old.begin(), old.end())) != bytes.end();)
            at = std::copy(now.begin(), now.end(), at);
        ASSERT_TRUE(platform::FileManager::writeFileAtomically(file, bytes));
    }
    std::vector<std::string> errorLogTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : errorLog->logMessages())
            texts.push_back(message.msg);
        return texts;
    }

    static inline support::TemporaryFolder* publication = nullptr;
    static inline std::vector<PublishedFile>* manifest = nullptr;

    support::TemporaryFolder served;
    support::TemporaryFolder appSupport;
    std::optional<support::FixtureServer> serverHolder;
    support::FixtureServer& server = serverHolder.emplace();
    FakeDataModel dataModel;
    std::shared_ptr<RinkInfo> info;
    std::shared_ptr<MessageLog> errorLog;
};

inline void RinkDataTest::readEverything(RinkData& rink) {
    rink.readNoticesFile();
    rink.readPhotoCollectionFile();
    rink.readDocCollectionFile();
    for (const auto& venue : rink.venues())
        venue->weeklySchedule(rink.firstWeek());
    settle(rink);
    for (const auto& venue : rink.venues())
        for (DayCode week = rink.firstWeek(); isDayCode(week) && week <= rink.lastWeek();
             week = addDays(week, 7))
            if (const auto schedule = venue->weeklySchedule(week)) schedule->items();
    settle(rink);
}

} // namespace fixture
