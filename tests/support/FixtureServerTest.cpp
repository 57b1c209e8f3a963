/*
 * Drives the fixture server with real httplib clients over loopback and checks what comes back
 * against what the server recorded. Simple cases call Get in the test's own thread. Where an
 * answer is kept back, the request runs in another thread, and the test first waits until the
 * server has recorded it before it changes a script, releases the path or destroys the server.
 */
#include "support/FixtureServer.h"
#include "platform/core/Clock.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <future>
#include <thread>

using support::FixtureServer;

namespace {

// A folder under the test temp directory that lasts as long as the object. It is emptied first, so
// files left by an interrupted run cannot answer a request.
struct Folder {
    std::filesystem::path path;
    explicit Folder(const std::string& name) : path(std::filesystem::path(testing::TempDir()) / name) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "Photos");
    }
    ~Folder() { std::filesystem::remove_all(path); }
    void write(const std::string& relative, const std::string& contents) const {
        // The stream does not create directories, so the parent must exist, as "Photos" does. The
        // temporary closes at the end of the statement, which leaves the file complete for the
        // next request.
        std::ofstream(path / relative, std::ios::binary) << contents;
    }
};

} // namespace

TEST(FixtureServer, ServesTheFilesOfItsFolderAndNothingOutside) {
    Folder publisher("fixture-publisher"), other("fixture-other");
    publisher.write("master.b1", "master");
    publisher.write("Photos/a b.jpg", "photo");
    other.write("master.b1", "other master");
    FixtureServer server;
    server.setFolder(publisher.path);
    httplib::Client client("127.0.0.1", server.port());
    // "%20" has to be decoded to find the file. "/Photos/../master.b1" is refused although it
    // would lead to an existing file, "%2E%2E" counts as ".." once decoded, and a directory is not
    // a file to serve.
    const std::pair<std::string, int> cases[] = {
        {"/master.b1", 200},           {"/Photos/a%20b.jpg", 200}, {"/missing.b1", 404},
        {"/Photos/../master.b1", 404}, {"/%2E%2E/x", 404},         {"/Photos", 404},
    };
    for (const auto& [path, status] : cases) {
        const auto result = client.Get(path.c_str());
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, status) << path;
    }
    EXPECT_EQ(client.Get("/Photos/a%20b.jpg")->body, "photo");
    server.setFolder(other.path);
    EXPECT_EQ(client.Get("/master.b1")->body, "other master");
}

TEST(FixtureServer, ScriptedAnswersOverrideFilesUntilUnscripted) {
    Folder publisher("fixture-scripted");
    publisher.write("master.b1", "file");
    FixtureServer server;
    server.setFolder(publisher.path);
    server.script("/master.b1", {503, "busy", {{"Retry-After", "5"}}, {}, FixtureServer::Behaviour::answer});
    httplib::Client client("127.0.0.1", server.port());
    auto result = client.Get("/master.b1");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 503);
    EXPECT_EQ(result->body, "busy");
    EXPECT_EQ(result->get_header_value("Retry-After"), "5");
    server.unscript("/master.b1");
    EXPECT_EQ(client.Get("/master.b1")->body, "file");
}

TEST(FixtureServer, RecordsRequestsInOrderWithTheirClockTime) {
    FixtureServer server;
    httplib::Client client("127.0.0.1", server.port());
    platform::Clock::setNow(500.0);
    client.Get("/a.b1");
    platform::Clock::setNow(600.0);
    client.Get("/b%20c.b1?x=1", {{"X-Probe", "yes"}});
    client.Get("/a.b1");
    // The server's threads see the set time too, so it is not tied to this test and has to be
    // taken back.
    platform::Clock::setNow(std::nullopt);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/a.b1");
    EXPECT_EQ(requests[0].time, 500.0);
    // The record keeps the escape and the query as they were sent, while header names become lower
    // case.
    EXPECT_EQ(requests[1].path, "/b%20c.b1?x=1");
    EXPECT_EQ(requests[1].time, 600.0);
    EXPECT_EQ(requests[1].headers.at("x-probe"), "yes");
    EXPECT_EQ(server.count("/a.b1"), 2);
    server.clear();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(server.count("/a.b1"), 0);
}

TEST(FixtureServer, AHeldPathIsRecordedAndAnsweredOnlyOnReleaseWithTheScriptOfThatTime) {
    Folder publisher("fixture-held");
    publisher.write("master.b1", "file");
    FixtureServer server;
    server.setFolder(publisher.path);
    server.hold("/master.b1");
    httplib::Client client("127.0.0.1", server.port());
    // Get blocks until the release, so it needs a thread of its own.
    auto held = std::async(std::launch::async, [&] { return client.Get("/master.b1"); });
    ASSERT_TRUE(support::runLoopUntil([&] { return server.count("/master.b1") == 1; }));
    // Other paths are answered meanwhile.
    httplib::Client other("127.0.0.1", server.port());
    EXPECT_EQ(other.Get("/missing.b1")->status, 404);
    server.script("/master.b1", {503, "busy", {}, {}, FixtureServer::Behaviour::answer});
    // A wait of zero seconds only asks whether the answer is there: a new script alone must not
    // let it out.
    EXPECT_EQ(held.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    server.release("/master.b1");
    const auto result = held.get();
    ASSERT_TRUE(result);
    // No script existed when the request arrived, so a lookup at that moment would have given 200
    // and "file".
    EXPECT_EQ(result->status, 503);
    EXPECT_EQ(result->body, "busy");
}

TEST(FixtureServer, StopsWhileAnAnswerIsHeldBack) {
    // Held by pointer so that the test can destroy the server while requests are pending.
    auto server = std::make_unique<FixtureServer>();
    server->script("/silent.b1", {200, "", {}, {}, FixtureServer::Behaviour::noAnswer});
    server->script("/late.b1", {200, "", {}, std::chrono::hours(1), FixtureServer::Behaviour::answer});
    server->hold("/held.b1");
    // Three requests have to be open at once, so each has its own client.
    httplib::Client client("127.0.0.1", server->port());
    httplib::Client other("127.0.0.1", server->port());
    httplib::Client third("127.0.0.1", server->port());
    std::thread silent([&] { client.Get("/silent.b1"); });
    std::thread late([&] { other.Get("/late.b1"); });
    std::thread held([&] { third.Get("/held.b1"); });
    ASSERT_TRUE(support::runLoopUntil([&] { return server->requests().size() == 3; }));
    // The destructor must end three different waits: a silent answer, a delay of an hour and a
    // held path. If one went on, this line or a join below would hang.
    server.reset();
    silent.join();
    late.join();
    held.join();
}
