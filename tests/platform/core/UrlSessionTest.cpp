/*
 * Runs real HTTP transfers against a scripted loopback server and checks what each session's
 * completion receives. A test scripts a path, starts a task and then waits, through fetch when the
 * outcome matters or through an atomic counter when timing or lifetime does. The later tests cover
 * threads, shared connections, the idle timeout and the ways a session can end. Those that set the
 * platform clock or the proxy variables change state of the whole process and put it back before
 * their checks.
 */
#include "platform/core/UrlSession.h"
#include "platform/core/Clock.h"
#include "support/ClosedPort.h"
#include "support/EventLoop.h"
#include "support/FixtureServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

using platform::Data;
using platform::UrlError;
using platform::UrlSession;
using support::FixtureServer;
using Behaviour = FixtureServer::Behaviour;

namespace {

// What a completion was given. An absent value differs from an empty one: an empty answer has a
// body of no bytes, a failed transfer has no body at all.
struct Outcome {
    std::optional<Data> body;
    std::optional<int> statusCode;
    std::optional<UrlError> error;
    std::thread::id thread;
};

Data bytes(const std::string& text) {
    return Data(text.begin(), text.end());
}

// Runs one task and waits (with a generous safety limit) for its completion.
Outcome fetch(UrlSession& session, const std::string& url) {
    // The completion shares ownership of the promise, so one that arrives after fetch has given up
    // still has a valid place to write to.
    auto done = std::make_shared<std::promise<Outcome>>();
    auto outcome = done->get_future();
    session.dataTask(
        url, [done](std::optional<Data> body, std::optional<int> status, std::optional<UrlError> error) {
            // The promise can be set just once, so a second completion for the same task would
            // throw here.
            done->set_value({std::move(body), status, std::move(error), std::this_thread::get_id()});
        });
    if (outcome.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "no completion for " << url;
        return {};
    }
    return outcome.get();
}

} // namespace

TEST(UrlSession, ReportsEveryStatusWithItsBodyAndNoError) {
    struct Case {
        int status;
        std::string body;
    };
    // HTTP errors such as 404 or 503 are answers, not failures, so they keep their body and carry
    // no error. The three-byte body holds a zero byte and is built with its length, so that it is
    // not cut at the zero.
    const Case cases[] = {{200, "payload"},
                          {200, std::string("\x01\x00\xff", 3)},
                          {200, ""},
                          {404, "<h1>missing</h1>"},
                          {500, "broken"},
                          {503, "later"},
                          {403, "not for you"},
                          {410, "gone"}};
    FixtureServer server;
    UrlSession session;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        server.script("/file.b1", {c.status, c.body, {}, {}, Behaviour::answer});
        const Outcome outcome = fetch(session, server.url("/file.b1"));
        EXPECT_EQ(outcome.statusCode, c.status);
        EXPECT_EQ(outcome.body, bytes(c.body));
        EXPECT_FALSE(outcome.error);
    }
}

TEST(UrlSession, ConnectionFailuresGiveTheirCodesWithoutStatusOrBody) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        int code;
        platform::TimeInterval timeout;
    };
    const Case cases[] = {
        {"answer cut short", Behaviour::truncatedBody, UrlError::networkConnectionLost, 60},
        {"closed without answer", Behaviour::closeWithoutAnswer, UrlError::networkConnectionLost, 60},
        {"never answers", Behaviour::noAnswer, UrlError::timedOut, 0.2},
    };
    FixtureServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script promises status 200 and 4000 bytes in all three cases, yet a transfer that
        // fails must pass on neither the status nor the part that arrived.
        server.script("/file.b1", {200, std::string(4000, 'x'), {}, {}, c.behaviour});
        // The timeout belongs to the session, so each case needs its own: 0.2 seconds keeps the
        // unanswered case short, while 60 keeps a timeout from hiding the other two errors.
        UrlSession session(c.timeout);
        const Outcome outcome = fetch(session, server.url("/file.b1"));
        EXPECT_FALSE(outcome.statusCode);
        EXPECT_FALSE(outcome.body);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->domain, platform::urlErrorDomain);
        EXPECT_EQ(outcome.error->code, c.code);
        EXPECT_FALSE(outcome.error->localizedDescription.empty());
    }
}

// What the network's own failures become; connections to a server that cannot be reached at all
// are beyond a loopback test.
TEST(UrlSession, FailuresOfTheConnectionGiveTheirCodes) {
    FixtureServer server;
    server.script("/file.b1", {200, "plain", {}, {}, Behaviour::answer});
    // The first URL speaks TLS to a server of plain HTTP, so the handshake fails. The second uses
    // the reserved top-level domain "invalid", which does not resolve.
    const std::pair<std::string, int> cases[] = {
        {"https://127.0.0.1:" + std::to_string(server.port()) + "/file.b1", UrlError::secureConnectionFailed},
        {"http://glissara-test.invalid/file.b1", UrlError::cannotFindHost},
    };
    UrlSession session;
    for (const auto& [url, code] : cases) {
        SCOPED_TRACE(url);
        const Outcome outcome = fetch(session, url);
        EXPECT_FALSE(outcome.statusCode);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, code);
    }
}

TEST(UrlSession, RefusedConnectionCannotConnectToHost) {
    support::ClosedPort closed;
    UrlSession session;
    // A numeric address needs no name lookup, so the failure comes from the connection itself and
    // not from a host that was not found.
    const Outcome outcome =
        fetch(session, "http://127.0.0.1:" + std::to_string(closed.port()) + "/master.b1");
    EXPECT_FALSE(outcome.statusCode);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, UrlError::cannotConnectToHost);
}

TEST(UrlSession, RefusesAnythingButHttpUrlsWithoutARequest) {
    FixtureServer server;
    const std::string authority = "127.0.0.1:" + std::to_string(server.port());
    // Covers other schemes, a raw space in the path, a missing host and text without a scheme.
    // Several of these point at the running server, so that a request sent by mistake could show
    // up there.
    const std::string refused[] = {"ftp://" + authority + "/master.b1",
                                   "file:///etc/hostname",
                                   "gopher://" + authority + "/",
                                   "http://" + authority + "/a b",
                                   "http:///master.b1",
                                   "not a url",
                                   ""};
    UrlSession session;
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        const Outcome outcome = fetch(session, url);
        EXPECT_FALSE(outcome.statusCode);
        EXPECT_FALSE(outcome.body);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, UrlError::badUrl);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST(UrlSession, FollowsRedirectsThatAreNoLessSafe) {
    FixtureServer server;
    server.script("/here.b1", {200, "arrived", {}, {}, Behaviour::answer});
    // The targets come as a full URL, an absolute path and a bare name. "here.b1" is resolved
    // against "/moved.b1" and so also gives "/here.b1".
    const std::pair<int, std::string> redirects[] = {{302, server.url("/here.b1")},
                                                     {301, "/here.b1"},
                                                     {303, "here.b1"},
                                                     {307, "/here.b1"},
                                                     {308, "/here.b1"}};
    UrlSession session;
    for (const auto& [status, location] : redirects) {
        SCOPED_TRACE(status);
        // Forgets the requests of the previous round, so that exactly two are counted below. The
        // script for "/here.b1" set before the loop still answers.
        server.clear();
        server.script("/moved.b1", {status, "", {{"Location", location}}, {}, Behaviour::answer});
        const Outcome outcome = fetch(session, server.url("/moved.b1"));
        EXPECT_EQ(outcome.statusCode, 200);
        EXPECT_EQ(outcome.body, bytes("arrived"));
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].path, "/moved.b1");
        EXPECT_EQ(requests[1].path, "/here.b1");
    }
}

TEST(UrlSession, StopsFollowingARedirectLoop) {
    FixtureServer server;
    server.script("/loop.b1", {302, "again", {{"Location", "/loop.b1"}}, {}, Behaviour::answer});
    UrlSession session;
    const Outcome outcome = fetch(session, server.url("/loop.b1"));
    EXPECT_EQ(outcome.statusCode, 302);
    EXPECT_EQ(outcome.body, bytes("again"));
    // The first request plus 16 followed redirects. After that the last 302 is handed over as a
    // normal answer with its own body, not as an error.
    EXPECT_EQ(server.count("/loop.b1"), 17);
}

TEST(UrlSession, ReportsARedirectToAnotherSchemeInsteadOfFollowingIt) {
    FixtureServer server;
    const std::string targets[] = {"file:///etc/hostname",
                                   "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x"};
    UrlSession session;
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        server.clear();
        server.script("/moved.b1", {301, "", {{"Location", target}}, {}, Behaviour::answer});
        const Outcome outcome = fetch(session, server.url("/moved.b1"));
        // The redirect itself is the result, so a caller sees 301 and no content from the target.
        // The single request shows that the server was asked just once.
        EXPECT_EQ(outcome.statusCode, 301);
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST(UrlSession, NeitherCachesNorKeepsCookies) {
    FixtureServer server;
    server.script("/file.b1", {200,
                               "first",
                               {{"Cache-Control", "max-age=3600"}, {"Set-Cookie", "visit=1"}},
                               {},
                               Behaviour::answer});
    UrlSession session;
    EXPECT_EQ(fetch(session, server.url("/file.b1")).body, bytes("first"));
    // The first answer may be cached for an hour, so a session with a cache would still give
    // "first" here.
    server.script("/file.b1", {200, "second", {}, {}, Behaviour::answer});
    EXPECT_EQ(fetch(session, server.url("/file.b1")).body, bytes("second"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The first answer set a cookie; the second request must not send it back. The server's header
    // names are looked up in lower case.
    EXPECT_EQ(requests[1].headers.count("cookie"), 0u);
}

TEST(UrlSession, CompletionsOfASessionRunOneAtATimeOffTheCallersThread) {
    FixtureServer server;
    server.script("/slow.b1", {200, "slow", {}, std::chrono::milliseconds(30), Behaviour::answer});
    UrlSession session;
    constexpr int taskCount = 8;
    std::atomic<int> running{0}, overlaps{0}, onCaller{0}, done{0};
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < taskCount; ++i) {
        // Odd tasks get the slow answer and even ones a path without a script, so the eight
        // transfers end at different times and their completions could collide.
        const std::string path = i % 2 ? "/slow.b1" : "/missing-" + std::to_string(i);
        session.dataTask(server.url(path), [&](auto, auto, auto) {
            if (running.fetch_add(1) != 0) ++overlaps;
            if (std::this_thread::get_id() == caller) ++onCaller;
            // Makes each completion last long enough for an overlap to be noticed.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            running.fetch_sub(1);
            // Must come last: once the count reaches 8 the test may return, and the counters
            // captured by reference are gone.
            ++done;
        });
    }
    ASSERT_TRUE(support::runLoopUntil([&] { return done == taskCount; }, 20000));
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(onCaller, 0);
}

TEST(UrlSession, ACompletionThatRunsLongHoldsUpNoOtherSession) {
    FixtureServer server;
    server.script("/file.b1", {200, "x", {}, {}, Behaviour::answer});
    UrlSession busy, other;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> busyStarted{false};
    // The completion takes its own copy of the shared future and blocks its session until the
    // promise is set.
    busy.dataTask(server.url("/file.b1"), [&, released](auto, auto, auto) {
        busyStarted = true;
        released.wait();
    });
    ASSERT_TRUE(support::runLoopUntil([&] { return busyStarted.load(); }));
    // If both sessions ran their completions on one thread, this fetch would wait behind the
    // blocked one and give up after 20 seconds.
    EXPECT_EQ(fetch(other, server.url("/file.b1")).statusCode, 200);
    // Lets the blocked completion finish before the sessions are destroyed at the end of the
    // scope.
    release.set_value();
}

namespace {
// Linux lists one entry per thread of the process in this folder.
long threadCount() {
    return long(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                              std::filesystem::directory_iterator()));
}
} // namespace

TEST(UrlSession, ThreadsDoNotGrowWithTheNumberOfSessions) {
    FixtureServer server;
    server.script("/file.b1", {200, "x", {}, {}, Behaviour::answer});
    const auto fetchWith = [&](int sessionCount) {
        std::vector<std::unique_ptr<UrlSession>> sessions;
        std::atomic<int> done{0};
        for (int i = 0; i < sessionCount; ++i) {
            sessions.push_back(std::make_unique<UrlSession>());
            sessions.back()->dataTask(server.url("/file.b1"), [&done](auto, auto, auto) { ++done; });
        }
        EXPECT_TRUE(support::runLoopUntil([&] { return done == sessionCount; }, 20000));
        // Counted while all sessions of the round still exist, because the vector is destroyed
        // after the return value has been computed.
        return threadCount();
    };
    // The small round comes first, so threads that sessions share are already part of the
    // baseline. One extra thread per session would then show up as 58 more in the second round.
    const long withFew = fetchWith(2);
    EXPECT_LE(fetchWith(60), withFew);
}

TEST(UrlSession, SessionsShareKeptAliveConnections) {
    FixtureServer server(FixtureServer::Connections::keepAlive);
    server.script("/file.b1", {200, "x", {}, {}, Behaviour::answer});
    for (int i = 0; i < 4; ++i) {
        // A new session each round means that the connection must be kept somewhere that outlives
        // a session.
        UrlSession session;
        EXPECT_EQ(fetch(session, server.url("/file.b1")).statusCode, 200);
    }
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    // One TCP connection keeps one client port, so equal ports show that all four requests
    // travelled over the same connection.
    for (const auto& request : requests)
        EXPECT_EQ(request.remotePort, requests.front().remotePort);
}

TEST(UrlSession, TakesNoProxyFromTheEnvironment) {
    FixtureServer server, proxy;
    server.script("/file.b1", {200, "direct", {}, {}, Behaviour::answer});
    // A client that uses a proxy puts the full URL in its request line, so the proxy is scripted
    // under that URL rather than under a path.
    proxy.script(server.url("/file.b1"), {200, "proxied", {}, {}, Behaviour::answer});
    const std::string proxyUrl = proxy.url("");
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        setenv(name, proxyUrl.c_str(), 1);
    UrlSession session;
    const Outcome outcome = fetch(session, server.url("/file.b1"));
    // Cleared before the checks, so that a failure here leaves no proxy set for later tests.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    EXPECT_EQ(outcome.body, bytes("direct"));
    EXPECT_TRUE(proxy.requests().empty());
}

TEST(UrlSession, TheIdleTimeoutIsMeasuredOnThePlatformClock) {
    FixtureServer server;
    server.script("/silent.b1", {200, "", {}, {}, Behaviour::noAnswer});
    const platform::TimeInterval start = 800'000'000;
    platform::Clock::setNow(start);
    UrlSession session(60);
    auto done = std::make_shared<std::promise<Outcome>>();
    auto outcome = done->get_future();
    session.dataTask(server.url("/silent.b1"), [done](auto body, auto status, auto error) {
        done->set_value({std::move(body), status, std::move(error), std::this_thread::get_id()});
    });
    // The clock may move just after the request has reached the server; otherwise the idle time
    // might start from the later value.
    ASSERT_TRUE(support::runLoopUntil([&] { return server.count("/silent.b1") == 1; }));
    platform::Clock::setNow(start + 59.5);
    // At 59.5 seconds the limit of 60 has not passed, so 300 ms of real time must bring no
    // completion. At 60.5 it has, and the task ends without a real minute of waiting.
    EXPECT_EQ(outcome.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    platform::Clock::setNow(start + 60.5);
    const bool ended = outcome.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Done before the assertion, which would leave the test at once and keep the clock set for the
    // tests after it.
    platform::Clock::setNow(std::nullopt);
    ASSERT_TRUE(ended);
    const Outcome result = outcome.get();
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, UrlError::timedOut);
}

// A long sync queues transfers behind the running ones; a queued transfer's idle time starts
// when it runs, not when it was queued.
TEST(UrlSession, ATransferQueuedBehindOthersIsNotTimedOutForItsWait) {
    FixtureServer server;
    server.script("/silent.b1", {200, "", {}, {}, Behaviour::noAnswer});
    server.script("/file.b1", {200, "queued", {}, {}, Behaviour::answer});
    const platform::TimeInterval start = 800'000'000;
    platform::Clock::setNow(start);
    UrlSession session(60);
    // The test relies on 16 silent transfers being enough to hold up the one behind them. If that
    // one could start beside them, it would be answered at once and its wait would go untested.
    constexpr int silentCount = 16;
    std::atomic<int> timedOut{0};
    for (int i = 0; i < silentCount; ++i) {
        session.dataTask(server.url("/silent.b1"), [&timedOut](auto, auto, auto error) {
            if (error && error->code == UrlError::timedOut) ++timedOut;
        });
    }
    auto done = std::make_shared<std::promise<Outcome>>();
    auto outcome = done->get_future();
    session.dataTask(server.url("/file.b1"), [done](auto body, auto status, auto error) {
        done->set_value({std::move(body), status, std::move(error), std::this_thread::get_id()});
    });
    const bool allSent = support::runLoopUntil([&] { return server.count("/silent.b1") == silentCount; });
    // All transfers were queued at the start time, so 61 seconds pass the limit for the silent
    // ones. The queued one starts as they end; counted from when it was queued, it would already
    // be too late.
    platform::Clock::setNow(start + 61);
    const bool ended = outcome.wait_for(std::chrono::seconds(20)) == std::future_status::ready &&
                       support::runLoopUntil([&] { return timedOut == silentCount; });
    platform::Clock::setNow(std::nullopt);
    ASSERT_TRUE(allSent);
    ASSERT_TRUE(ended);
    const Outcome result = outcome.get();
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.body, bytes("queued"));
}

TEST(UrlSession, InvalidateAndCancelDropsPendingAndLaterCompletions) {
    FixtureServer server;
    server.script("/silent.b1", {200, "", {}, {}, Behaviour::noAnswer});
    // Each completion holds a copy of the token, so a use count of 1 shows that both closures were
    // destroyed and not just left uncalled.
    auto token = std::make_shared<int>(0);
    std::atomic<int> completions{0};
    UrlSession session;
    session.dataTask(server.url("/silent.b1"), [&completions, token](auto, auto, auto) { ++completions; });
    ASSERT_TRUE(support::runLoopUntil([&] { return server.count("/silent.b1") == 1; }));
    session.invalidateAndCancel();
    session.dataTask(server.url("/file.b1"), [&completions, token](auto, auto, auto) { ++completions; });
    // Dropped completions are destroyed on the session's thread, releasing what they hold.
    ASSERT_TRUE(support::runLoopUntil([&] { return token.use_count() == 1; }));
    EXPECT_EQ(completions, 0);
    // The task started after the invalidation sent no request, so the server saw the silent one
    // alone.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(UrlSession, DestroyingTheSessionDropsTasksInFlight) {
    FixtureServer server;
    server.script("/silent.b1", {200, "", {}, {}, Behaviour::noAnswer});
    std::atomic<int> completions{0};
    auto token = std::make_shared<int>(0);
    {
        UrlSession session;
        session.dataTask(server.url("/silent.b1"),
                         [&completions, token](auto, auto, auto) { ++completions; });
        ASSERT_TRUE(support::runLoopUntil([&] { return server.count("/silent.b1") == 1; }));
    }
    EXPECT_EQ(completions, 0);
    // Checked without waiting: by the time the destructor returns, the pending completion must
    // already be destroyed. It refers to a local counter, so a later call would write to a dead
    // variable.
    EXPECT_EQ(token.use_count(), 1);
}

TEST(UrlSession, ACompletionMayDestroyItsOwnSession) {
    FixtureServer server;
    server.script("/file.b1", {200, "x", {}, {}, Behaviour::answer});
    auto session = std::make_unique<UrlSession>();
    std::atomic<bool> finished{false};
    session->dataTask(server.url("/file.b1"), [&](auto, auto status, auto) {
        EXPECT_EQ(status, 200);
        // The session is destroyed by a completion it is still running, so its destructor must not
        // wait for that completion. The next line needs the closure to be alive afterwards.
        session.reset();
        finished = true;
    });
    ASSERT_TRUE(support::runLoopUntil([&] { return finished.load(); }));
    support::drainMainThread();
    EXPECT_EQ(session, nullptr);
}

TEST(UrlSession, AnOwnerKeptAliveOnlyByACompletionMayEndWithIt) {
    std::atomic<bool> ended{false};
    struct Ending {
        // Members are destroyed in reverse order, so this flag is set once the session's
        // destructor has finished, and a hang in that destructor would leave it false.
        std::atomic<bool>& ended;
        ~Ending() { ended = true; }
    };
    struct Owner {
        explicit Owner(std::atomic<bool>& ended) : ending{ended} {}
        Ending ending; // declared first, so it ends after the session
        UrlSession session;
    };
    FixtureServer server;
    // The delay keeps the answer from arriving before the test has let go of its own reference.
    server.script("/file.b1", {200, "x", {}, std::chrono::milliseconds(30), Behaviour::answer});
    server.script("/silent.b1", {200, "", {}, {}, Behaviour::noAnswer});
    auto owner = std::make_shared<Owner>(ended);
    std::atomic<int> completions{0};
    owner->session.dataTask(server.url("/silent.b1"), [&completions](auto, auto, auto) { ++completions; });
    owner->session.dataTask(server.url("/file.b1"),
                            [owner, &completions](auto, auto, auto) { ++completions; });
    // From here the completion for "/file.b1" holds the last reference to the owner.
    owner.reset();
    // The answered completion runs; releasing it ends the owner, and so the session, on the
    // session's own thread, which drops the silent task.
    ASSERT_TRUE(support::runLoopUntil([&] { return ended.load(); }));
    support::drainMainThread();
    EXPECT_EQ(completions, 1);
}
