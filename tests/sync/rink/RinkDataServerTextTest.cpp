/*
 * Gives the store odd server addresses, data paths and main file names, then checks which requests
 * reach the test server and which errors are logged. Text from the rink list or the master file
 * becomes part of a URL or a file path, so it may only lead to files below the server address or
 * inside the rink's folder. The cases change the fixture's rink info, its rink list or the master
 * file's answer before they create a store.
 */
#include "RinkDataFixture.h"
#include "RinkFileEncoder.h"

using namespace fixture;

TEST_F(RinkDataTest, TheServerUrlAndDataPathCanOnlyNameFilesBelowTheServer) {
    struct Case {
        const char* what;
        std::string serverUrl;
        std::string dataPath;
        std::optional<std::string> requestedPath; // none: refused
        std::size_t requestCount = 0;             // the main file too when the master file is found
    };
    const std::string base = server.url("/glissara");
    const Case cases[] = {
        {"as published", base, "rinks/101", "/glissara/rinks/101/master.b1", 2},
        {"no data path", base, "", "/glissara/master.b1", 1},
        {"slashes around the path", base, "/rinks//101/", "/glissara/rinks/101/master.b1", 2},
        {"text that is no path", base, "rinks/a b?c#d%", "/glissara/rinks/a%20b%3Fc%23d%25/master.b1", 1},
        {"a parent folder", base, "rinks/../../etc", std::nullopt},
        {"the folder itself", base, "./rinks", std::nullopt},
        {"a local file", "file:///tmp/glissara", "rinks/101", std::nullopt},
        {"another scheme", "ftp://127.0.0.1/glissara", "rinks/101", std::nullopt},
        {"a query that would swallow the path", base + "?x=1", "rinks/101", std::nullopt},
        {"no URL at all", "glissara", "rinks/101", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.clear();
        // A main file cached by an earlier case would make the second request unnecessary, and the
        // count would be 1 instead of 2.
        std::filesystem::remove_all(rinkFolder());
        info->serverUrl = c.serverUrl;
        info->dataPath = c.dataPath;
        const auto rink = RinkData::create(rinkID);
        refresh(*rink);
        EXPECT_TRUE(rink->refreshState().requestedFiles.empty());
        if (c.requestedPath) {
            ASSERT_EQ(server.requests().size(), c.requestCount);
            // Compared in encoded form: empty path parts are dropped, and a space, ?, # and %
            // become %20, %3F, %23 and %25, so none of them can end the path early.
            EXPECT_EQ(server.requests()[0].path, *c.requestedPath);
        } else {
            EXPECT_TRUE(server.requests().empty());
            EXPECT_EQ(rink->errorCode(), ErrorCode::serverError);
            EXPECT_EQ(rink->errorLog(),
                      errorLogEntry(publicationTime, ErrorCode::serverError,
                                    "Invalid URL: " + c.serverUrl + "/" + c.dataPath + "/master.b1"));
            // A refused URL counts as a server error and waits the full interval.
            EXPECT_EQ(rink->secondsToNextRefresh(), 14400);
        }
    }
}

TEST_F(RinkDataTest, AMainFileNameFromTheMasterFileIsUsedOnlyWhenItIsAPlainFileName) {
    const TimeInterval announced = *published(rinkPath + "main.b1").date;
    // Files outside the rink folder that carry the announced date.
    for (const auto& file : {appSupport.path() / "main.b1", rinkFolder() / "main.b1"})
        ASSERT_TRUE(saveFile(bytesOf(servedFile("main.b1")), file.filename().string(), file.parent_path(),
                             announced));
    struct Case {
        std::string name;
        bool requestsMainFile;
    };
    // The plain name finds the copy in the rink folder with the announced date, so no request is
    // needed. The other names must lead to one request for main.b1, even where they point at the
    // copy outside. The length 9 keeps the null byte and the x; without it the string would end
    // after 7 characters and equal the plain name.
    const Case cases[] = {{"main.b1", false},
                          {"../main.b1", true},
                          {(appSupport.path() / "main.b1").string(), true},
                          {".", true},
                          {"..", true},
                          {"", true},
                          {std::string("main.b1\0x", 9), true}};
    for (const auto& c : cases) {
        server.clear();
        server.script(serverPath("master.b1"), answer(200, textOf(masterFileBody(c.name, announced))));
        const auto rink = RinkData::create(rinkID);
        refresh(*rink);
        EXPECT_EQ(requests("main.b1"), c.requestsMainFile ? 1 : 0) << c.name;
        EXPECT_EQ(rink->mainFileDate(), announced);
        EXPECT_EQ(rink->errorCode(), ErrorCode::noError) << c.name;
    }
}

TEST_F(RinkDataTest, ARinkThatLeftTheRinkListMakesNoRequest) {
    dataModel.rinks.clear();
    const auto rink = RinkData::create(rinkID);
    EXPECT_EQ(rink->name(), "unknown rink");
    rink->refreshNow();
    rink->readNoticesFile();
    // Runs what is queued on the main thread, so that a request made late would be seen too.
    support::drainMainThread();
    EXPECT_TRUE(rink->refreshInProgress());
    EXPECT_TRUE(rink->refreshState().requestedFiles.empty());
    EXPECT_TRUE(server.requests().empty());
}
