/*
 * Checks how a DataModel takes up a saved state dictionary and the files in its support folder,
 * and what it leaves behind on quitting. A typical test puts files in the folder, calls launch()
 * with a dictionary, reads the model, then calls quit(), which returns the dictionary for a later
 * launch. Files must be in place before launch(), because that is when they are read, and settle()
 * must run before results of requests are checked. The model, folder, server and clock are shared
 * within a test, so a second launch meets the files of the first.
 */
#include "DataModelFixture.h"

#include "support/NotificationRecorder.h"
#include "sync/dates/PhoneNumber.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Photo.h"

using namespace fixture;

namespace {

// Lies above the running version, so a restore that mixed up currentVersion and minimumVersion
// would fail the test that saves both.
constexpr PackedVersion newVersion = packVersion(5, 1, 0, 0);

// A saved rink store as the archive holds it.
Value savedStore(std::int64_t rinkID, std::optional<TimeInterval> lastViewed) {
    // Without a viewing time the key is left out altogether, which gives a store that was never
    // shown.
    Value::Dictionary keys{{"rinkID", Value::fromInt64(rinkID)}};
    if (lastViewed) keys["lastViewed"] = Value::fromDate(*lastViewed);
    return Value::object(RinkData::archiveClassName, keys);
}

} // namespace

class SavedStateTest : public DataModelTest {
protected:
    // Caches the published master files, as an earlier run would have left them.
    void cacheMasterFiles() {
        // Call it once per test: copy_file without options throws if the target is already there.
        // ASSERT_TRUE leaves only this helper, so after a failure the calling test still runs on.
        for (const char* name : {"defs.b1", "rinks.b1"}) {
            std::filesystem::copy_file(servedFile(name), appSupport.path() / name);
            // Replaces the date the copy was given with the published one, so the cached file
            // looks as if it had been downloaded.
            ASSERT_TRUE(
                platform::FileManager::setModificationDate(appSupport.path() / name, publishedDate(name)));
        }
    }
};

// Uses create() without launch(), so neither a saved state nor a master file plays a part.
// rinkInfo() finds nothing in the empty list, yet rinkData() makes a store for an ID that is not
// listed.
TEST_F(SavedStateTest, ANewModelHoldsTheBuiltInServerAndMakesAStoreOnFirstUse) {
    model = DataModel::create();
    EXPECT_EQ(model->glissaraServerURL(), "https://data.glissara.example/glissara");
    EXPECT_EQ(model->glissaraServerURL(), DataModel::defaultServerURL);
    EXPECT_EQ(dataModel(), model.get());
    EXPECT_EQ(model->name(), "Rink List and Related Information");
    EXPECT_EQ(model->secondsToNextRefresh(), -1);
    EXPECT_FALSE(model->rinkInfo(101));
    const auto made = model->rinkData(42);
    EXPECT_EQ(model->rinkData(42), made);
    EXPECT_EQ(idsOf(model->recentRinks()), (std::vector<std::int64_t>{42}));
    // The stores are asked for as 42, 7, 99 but listed as 7, 42, 99: the order goes by rink ID,
    // not by use.
    model->rinkData(7);
    model->rinkData(99);
    EXPECT_EQ(idsOf(model->recentRinks()), (std::vector<std::int64_t>{7, 42, 99}));
    // dataModel() follows the life of the model: it gives the live one and turns null when that is
    // destroyed.
    model.reset();
    EXPECT_EQ(dataModel(), nullptr);
}

// The folder starts without master files, so launch() has to request both. If the saved address
// were applied after the requests, they would go to the built-in server and both counts here would
// be 0.
TEST_F(SavedStateTest, TheSavedServerIsTakenBeforeTheMissingMasterFilesAreRequested) {
    launch();
    // The requests of the launch went to the saved server, the test's.
    settle();
    EXPECT_EQ(server->count("/glissara/defs.b1"), 1);
    EXPECT_EQ(server->count("/glissara/rinks.b1"), 1);
    EXPECT_EQ(model->glissaraServerURL(), serverURL());
    EXPECT_EQ(model->rinkList().size(), 3u);
}

TEST_F(SavedStateTest, SavedKeysAreTakenOnlyWithTheirTypes) {
    cacheMasterFiles();
    // The name is printed only by the check in the loop. A failure inside a check function has to
    // be found by its own line.
    struct Case {
        const char* name;
        Value::Dictionary state;
        std::function<void(DataModel&)> check;
    };
    // An error code of 3 is taken, while 4 and -1 fall back to noError. The number 20240306 looks
    // like a day but is an Int64, so the reminder stays 0. A value of the wrong type leaves its
    // field at the default and does not disturb the launch.
    const Case cases[] = {
        {"errorCode 3",
         {{"errorCode", Value::fromInt64(3)}},
         [](DataModel& m) { EXPECT_EQ(m.errorCode(), ErrorCode::invalidData); }},
        {"errorCode 4",
         {{"errorCode", Value::fromInt64(4)}},
         [](DataModel& m) { EXPECT_EQ(m.errorCode(), ErrorCode::noError); }},
        {"errorCode -1",
         {{"errorCode", Value::fromInt64(-1)}},
         [](DataModel& m) { EXPECT_EQ(m.errorCode(), ErrorCode::noError); }},
        {"reminder not a UInt32",
         {{"updateReminderDueDate", Value::fromInt64(20240306)}},
         [](DataModel& m) { EXPECT_EQ(m.updateReminderDueDate(), 0u); }},
        {"reminder",
         {{"updateReminderDueDate", Value::fromUInt32(makeDayCode(2024, 3, 9))}},
         [](DataModel& m) { EXPECT_EQ(m.updateReminderDueDate(), makeDayCode(2024, 3, 9)); }},
        {"versions and URL",
         {{"currentVersion", Value::fromInt64(newVersion)},
          {"minimumVersion", Value::fromInt64(kAppVersion)},
          {"applicationUpdateURL", Value::fromString("https://glissara.example/new")}},
         [](DataModel& m) {
             EXPECT_EQ(m.currentVersion(), newVersion);
             EXPECT_EQ(m.minimumVersion(), kAppVersion);
             EXPECT_EQ(m.applicationUpdateURL(), "https://glissara.example/new");
         }},
        {"wrong types",
         {{"errorLog", Value::fromInt64(1)},
          {"defsFileDate", Value::fromDouble(5.0)},
          {"applicationUpdateURL", Value::fromBool(true)}},
         [](DataModel& m) {
             EXPECT_EQ(m.errorLog(), "");
             EXPECT_FALSE(m.defsFileDate());
             EXPECT_EQ(m.applicationUpdateURL(), "");
         }},
        {"a server URL that is no web address",
         {{"glissaraServerURL", Value::fromString("file:///etc")}},
         [](DataModel& m) { EXPECT_EQ(m.glissaraServerURL(), DataModel::defaultServerURL); }},
        {"a server URL with a query",
         {{"glissaraServerURL", Value::fromString("https://127.0.0.1/glissara?v=2")}},
         [](DataModel& m) { EXPECT_EQ(m.glissaraServerURL(), DataModel::defaultServerURL); }},
        {"a server URL with a fragment",
         {{"glissaraServerURL", Value::fromString("https://127.0.0.1/glissara#a")}},
         [](DataModel& m) { EXPECT_EQ(m.glissaraServerURL(), DataModel::defaultServerURL); }},
    };
    for (const auto& c : cases) {
        launch(c.state);
        // The cached files leave nothing to request. This matters for the last three cases, where
        // the model falls back to the built-in address instead of the test's server.
        EXPECT_TRUE(model->refreshState().requestedFiles.empty()) << c.name;
        c.check(*model);
        quit();
    }
}

TEST_F(SavedStateTest, TheServerURLIsWrittenOnlyWhenItIsNotTheBuiltInOne) {
    cacheMasterFiles();
    launch();
    Value::Dictionary state = quit();
    EXPECT_EQ(*state.at("glissaraServerURL").asString(), serverURL());
    launch(state);
    EXPECT_EQ(model->glissaraServerURL(), serverURL());

    // A model that was not launched still has the built-in address. Its saveState() must remove a
    // key already in the dictionary, not just skip writing it, or the next launch would read
    // "stale".
    model = DataModel::create();
    Value::Dictionary saved{{"glissaraServerURL", Value::fromString("stale")}};
    model->saveState(saved);
    EXPECT_FALSE(saved.contains("glissaraServerURL"));
    // Dates that are not set get no key, while the error log and the reminder day are written even
    // when empty or 0.
    EXPECT_FALSE(saved.contains("defsFileDate"));
    EXPECT_FALSE(saved.contains("lastRefreshTimeStamp"));
    EXPECT_EQ(saved.at("errorLog").asString()->size(), 0u);
    EXPECT_EQ(saved.at("updateReminderDueDate").asUInt32(), 0u);
    model.reset();
}

TEST_F(SavedStateTest, SavedStoresComeBackSortedOnlyForListedRinksWithTheirTimers) {
    cacheMasterFiles();
    // Saved as 310, 999, 101 and restored as 101, 310: rink 999 is not in the master list, so its
    // store is dropped.
    launch({{"recentRinks",
             Value::fromArray({savedStore(310, publicationTime - day), savedStore(999, publicationTime),
                               savedStore(101, publicationTime - 10)})}});
    EXPECT_EQ(idsOf(model->recentRinks()), (std::vector<std::int64_t>{101, 310}));
    for (const auto& rink : model->recentRinks()) {
        // Compares pointers: a restored store must share the RinkInfo object of the rink list, not
        // hold a copy.
        EXPECT_EQ(rink->rinkInfo(), model->rinkInfo(rink->rinkID));
        ASSERT_TRUE(rink->refreshTimer());
        // Never refreshed: 2 seconds after launch.
        EXPECT_EQ(rink->refreshTimer()->fireDate(), publicationTime + 2.0);
    }
    EXPECT_FALSE(model->appIsLaunching());

    // A list that holds anything but stores is not taken.
    quit();
    // The single number spoils the whole array, so the valid store of rink 101 is not restored
    // either.
    launch({{"recentRinks", Value::fromArray({savedStore(101, publicationTime), Value::fromInt64(3)})}});
    EXPECT_TRUE(model->recentRinks().empty());
}

// The limit is inclusive: rink 101, shown exactly the lifetime ago, is saved, and rink 205, one
// second older, is not. Rink 310 has no viewing time and is dropped too.
TEST_F(SavedStateTest, QuitKeepsTheStoresShownInTheLast28DaysAndTidiesTheFolder) {
    cacheMasterFiles();
    const TimeInterval limit = DataModel::recentRinkLifetime;
    launch({{"recentRinks",
             Value::fromArray({savedStore(101, publicationTime - limit),
                               savedStore(205, publicationTime - limit - 1), savedStore(310, {})})}});
    // Viewed just now, but not in the rink list, so being recent does not get this store saved.
    model->rinkData(999)->setLastViewed(publicationTime);
    const std::filesystem::path folder = appSupport.path();
    for (const char* item : {"rink-101/Photos/11-1.jpg", "rink-205/main.b1", "rink-310/main.b1",
                             "rink-999/main.b1", "rink-101/stray.jpg", "rink-101/stray.pdf",
                             "rink-101/notes.png", "rink-101/main.b1", "rinks2.json", "logos/101.png"}) {
        // Written after launch(), so only quit() decides what stays. One byte is enough, since the
        // test looks only at whether each file exists.
        std::filesystem::create_directories((folder / item).parent_path());
        ASSERT_TRUE(platform::FileManager::writeFileAtomically(folder / item, {1}));
    }
    const Value::Dictionary state = quit();

    const Value::Array* saved = state.at("recentRinks").asArray();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 1u);
    EXPECT_EQ(saved->at(0).find("rinkID")->asInt(), 101);
    struct Case {
        const char* item;
        bool kept;
    };
    // The folder of a saved store keeps main.b1 and Photos but loses loose images and PDFs.
    // Folders of stores that were not saved go as a whole. The test never writes
    // application-state; it is there because quit() does.
    const Case cases[] = {
        {"rink-101/main.b1", true},
        {"rink-101/Photos/11-1.jpg", true},
        {"rink-101/stray.jpg", false},
        {"rink-101/stray.pdf", false},
        {"rink-101/notes.png", false},
        {"rink-205", false},
        {"rink-310", false},
        {"rink-999", false},
        {"rinks2.json", false},
        {"logos/101.png", true},
        {"defs.b1", true},
        {"application-state", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(folder / c.item), c.kept) << c.item;
}

TEST_F(SavedStateTest, TheOlderRinkListIsReadOnlyWhenThereIsNoRinkListFile) {
    const std::string json =
        R"({"fileDate": 1.0, "rinks": [)"
        R"({"rinkID": 77, "name": "Old Rink", "street": "", "city": "", "state": "", "zip": "",)"
        R"( "phone": "555-0100", "latitude": 1, "longitude": 2, "timeZone": "UTC",)"
        R"( "websiteUrl": "", "serverUrl": "", "dataPath": "", "logoFileDate": 0,)"
        R"( "logoFileSize": 0, "darkLogoFileDate": 0, "darkLogoFileSize": 0}]})";
    ASSERT_TRUE(platform::FileManager::writeFileAtomically(appSupport.path() / "rinks2.json",
                                                           Data(json.begin(), json.end())));
    // rinks.b1 present but unreadable: the JSON list is passed over.
    ASSERT_TRUE(platform::FileManager::writeFileAtomically(appSupport.path() / "rinks.b1", {0x01}));
    // With a 404 the server cannot fill the list, and the count below shows that an unreadable
    // file is requested anew.
    script("/glissara/rinks.b1", answer(404, ""));
    launch();
    EXPECT_TRUE(model->rinkList().empty());
    settle();
    EXPECT_EQ(server->count("/glissara/rinks.b1"), 1);
    quit();
    EXPECT_FALSE(std::filesystem::exists(appSupport.path() / "rinks2.json"));

    // No rinks.b1: the JSON list is read, and rinks.b1 is requested all the same.
    ASSERT_TRUE(platform::FileManager::writeFileAtomically(appSupport.path() / "rinks2.json",
                                                           Data(json.begin(), json.end())));
    // Needed because the mere presence of rinks.b1, readable or not, keeps the JSON list from
    // being read.
    std::filesystem::remove(appSupport.path() / "rinks.b1");
    server->clear();
    launch();
    // Checked before settle(), while the list can only have come from the JSON file and not from
    // the server's answer.
    ASSERT_EQ(model->rinkList().size(), 1u);
    EXPECT_EQ(model->rinkInfo(77)->name, "Old Rink");
    EXPECT_EQ(model->rinkInfo(77)->phone, packPhoneNumber("555-0100"));
    settle();
    EXPECT_EQ(server->count("/glissara/rinks.b1"), 1);
}

TEST_F(SavedStateTest, TheMemorySweepFreesAPhotoImageOnceItsExpiryHasPassed) {
    cacheMasterFiles();
    launch();
    const auto rink = model->rinkData(101);
    // The steps build on each other: main file, photo collection, then the photo, with settle()
    // after each read so that its result is there for the next.
    rink->readMainFile();
    settle();
    rink->readPhotoCollectionFile();
    settle();
    const auto photo = rink->photoForID(11);
    ASSERT_TRUE(photo);
    // The first call finds no image and starts the load; after settle() the same call returns it.
    EXPECT_FALSE(photo->image(1));
    settle();
    ASSERT_TRUE(photo->image(1));
    // The expiry is counted from the end of showing, here 1800 seconds after publicationTime.
    photo->startShowing();
    photo->stopShowing();
    ASSERT_EQ(photo->cacheExpiration(), publicationTime + 1800);

    support::NotificationRecorder recorder({NotificationName::photoImageChanged});
    // One second early the sweep leaves the image alone; at exactly 1800 it frees it and posts
    // once. The timer is fired by hand, as moving the clock is not relied on to fire it.
    platform::Clock::setNow(publicationTime + 1799);
    model->freeMemoryTimer()->fire();
    support::drainMainThread();
    // Looks into the cache directly, because image(1) would start a new load once the image is
    // gone.
    EXPECT_TRUE(photo->versionCache.at(0).image);
    EXPECT_TRUE(recorder.received().empty());
    platform::Clock::setNow(publicationTime + 1800);
    model->freeMemoryTimer()->fire();
    support::drainMainThread();
    EXPECT_FALSE(photo->versionCache.at(0).image);
    ASSERT_EQ(recorder.received().size(), 1u);
    EXPECT_EQ(*recorder.received()[0].value<std::int64_t>("photoID"), 11);
    // The timer must outlive its firing, or no later sweep would follow.
    EXPECT_TRUE(model->freeMemoryTimer()->isValid());
}
