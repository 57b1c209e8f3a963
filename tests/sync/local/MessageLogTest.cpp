/*
 * Checks a message log that keeps a bounded list of timed messages and writes it to a file in a
 * temporary folder. The tests log under a controlled clock, save by hand or by firing the log's
 * pending timers, and mostly read the folder back through a second log, so that the file counts
 * and not the first log's memory. Timers are created on the main thread, which is why tests that
 * log from workers drain it before they look at them.
 */
#include "sync/local/MessageLog.h"
#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"
#include "platform/core/KeyedArchiver.h"
#include "support/EventLoop.h"
#include "support/NotificationRecorder.h"
#include "support/TemporaryFolder.h"
#include "sync/encoding/DataEncoder.h"
#include "sync/notifications/NotificationNames.h"

#include <gtest/gtest.h>
#include <thread>

using platform::Clock;
using platform::Data;
using platform::FileManager;
using platform::Value;

namespace {

// 2025-01-01 00:00:00.5 UTC.
constexpr platform::TimeInterval now = 757382400.5;

// GoogleTest builds a new fixture object, and with it a new folder, for every test. The clock is
// global and has to be reset in TearDown.
class MessageLogTest : public testing::Test {
protected:
    void SetUp() override { Clock::setNow(now); }
    void TearDown() override { Clock::setNow(std::nullopt); }

    // The log has not read the folder yet; loadFile, or the first message or clear, makes it do
    // so. Logs made in one test share the file but not their memory.
    std::shared_ptr<MessageLog> makeLog(std::int64_t maxMessages = 500) const {
        return std::make_shared<MessageLog>(folder.path(), "error-log", maxMessages, 0700);
    }
    // What a fresh log reads from the folder.
    std::vector<LogMessage> savedMessages() const {
        const auto reader = makeLog();
        reader->loadFile();
        return reader->logMessages();
    }
    std::filesystem::path logFile() const { return folder.path() / "error-log.b1"; }
    std::filesystem::path legacyFile() const { return folder.path() / "error-log"; }
    // Logs without the trace lines on the test's output.
    static void quietly(const std::function<void()>& work) {
        // GoogleTest allows one stdout capture at a time, so this must not run between a test's
        // own CaptureStdout and GetCapturedStdout. An ASSERT inside the work leaves just the
        // lambda, and the test goes on.
        testing::internal::CaptureStdout();
        work();
        testing::internal::GetCapturedStdout();
    }

    support::TemporaryFolder folder;
};

TEST_F(MessageLogTest, KeepsTheNewestMessagesOldestFirst) {
    const auto log = makeLog();
    testing::internal::CaptureStdout();
    log->log("message 0");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error-log: 1/1/2025 12:00:00 am message 0\n");
    quietly([&] {
        // Together with message 0 this makes 501 messages for a limit of 500, so exactly one, the
        // oldest, has to go.
        for (int i = 1; i <= 500; ++i)
            log->log("message " + std::to_string(i));
    });
    const auto messages = log->logMessages();
    ASSERT_EQ(messages.size(), 500u);
    EXPECT_EQ(messages.front().msg, "message 1");
    EXPECT_EQ(messages.back().msg, "message 500");
    EXPECT_EQ(messages.back().timeStamp, now);
    EXPECT_TRUE(log->logChanged());
}

TEST_F(MessageLogTest, SavesVersionCountAndRecords) {
    const auto log = makeLog();
    log->loadFile();
    quietly([&] { ASSERT_TRUE(log->save()); });
    EXPECT_EQ(FileManager::readFile(logFile()), (Data{0x01, 0x01, 0x00}));
    EXPECT_EQ(FileManager::permissions(logFile()), 0700);

    quietly([&] {
        log->log("first");
        // The clock moves between the messages, so a log that stamped them at save time would give
        // both now + 2 and fail.
        Clock::setNow(now + 2);
        log->log("second");
        ASSERT_TRUE(log->save());
    });
    // The expected bytes are built field by field and not by the log, so a changed layout fails
    // here even if writing and reading still agree: version 1, count 2, then a time and a text per
    // message.
    DataEncoder expected;
    expected.putInt(1);
    expected.putInt(2);
    expected.putDouble(now);
    expected.putString("first");
    expected.putDouble(now + 2);
    expected.putString("second");
    EXPECT_EQ(FileManager::readFile(logFile()), expected.data());
    EXPECT_FALSE(log->logChanged());

    const auto reader = makeLog();
    reader->loadFile();
    EXPECT_EQ(reader->logMessages(), (std::vector<LogMessage>{{now, "first"}, {now + 2, "second"}}));
    EXPECT_EQ(reader->fileSize(), expected.byteCount());
}

TEST_F(MessageLogTest, ClearingLoadsTheFileFirstSoTheSaveEmptiesIt) {
    quietly([&] {
        const auto writer = makeLog();
        writer->log("old");
        writer->save();
        const auto log = makeLog();
        // This log has not read the file yet. Clearing has to load first, because a load that came
        // later could bring the old message back into the list and the save.
        log->clearMessages();
        EXPECT_TRUE(log->fileLoaded());
        EXPECT_TRUE(log->logMessages().empty());
        EXPECT_TRUE(log->logChanged());
        log->save();
    });
    EXPECT_EQ(FileManager::readFile(logFile()), (Data{0x01, 0x01, 0x00}));
}

TEST_F(MessageLogTest, ReadsWhatAFileHoldsUpToItsFirstFault) {
    const auto encode = [](std::int64_t version, std::int64_t count, int records) {
        DataEncoder encoder;
        encoder.putInt(version);
        encoder.putInt(count);
        for (int i = 0; i < records; ++i) {
            encoder.putDouble(1000.0 + i);
            encoder.putString("record " + std::to_string(i));
        }
        return encoder.data();
    };
    Data cut = encode(1, 2, 2);
    // Three bytes fewer leave the second record incomplete. It is dropped whole, and record 0
    // stays.
    cut.resize(cut.size() - 3);
    // The version does not decide what is read: 7 gives the same two records as 1. The count is an
    // upper limit and not a promise: with 1 << 62 the reader stops where the data ends, and with
    // -1 it reads nothing although two records follow.
    const struct {
        const char* what;
        Data bytes;
        std::size_t kept;
    } cases[] = {
        {"version 1", encode(1, 2, 2), 2},
        {"another version", encode(7, 2, 2), 2},
        {"count 0", encode(1, 0, 0), 0},
        {"negative count", encode(1, -1, 2), 0},
        {"count past the data", encode(1, std::int64_t(1) << 62, 2), 2},
        {"cut inside the second record", cut, 1},
        {"no count", Data{0x01}, 0},
        {"bad count byte", Data{0x7F, 0x01}, 0},
        {"empty file", Data{}, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(FileManager::writeFileAtomically(logFile(), c.bytes));
        const auto messages = savedMessages();
        ASSERT_EQ(messages.size(), c.kept) << c.what;
        for (std::size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ(messages[i], (LogMessage{1000.0 + double(i), "record " + std::to_string(i)})) << c.what;
    }
}

TEST_F(MessageLogTest, TakesOverTheOlderArchiveAndRemovesItWithTheFirstSave) {
    const Value strings = Value::fromArray({Value::fromString("old one"), Value::fromString("old two")});
    ASSERT_TRUE(
        FileManager::writeFileAtomically(legacyFile(), platform::KeyedArchiver::archivedData(strings)));
    const auto log = makeLog();
    // Nothing has called loadFile: logging reads the older archive first and puts the new message
    // behind it. The archive holds no times, so its messages get the time 0.
    quietly([&] { log->log("new"); });
    EXPECT_EQ(log->logMessages(), (std::vector<LogMessage>{{0, "old one"}, {0, "old two"}, {now, "new"}}));

    testing::internal::CaptureStdout();
    EXPECT_TRUE(log->save());
    // The order matters: the older archive goes after the new file is written, so there is no
    // moment at which the messages are in neither.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "File written: " + logFile().string() + "\nFile removed: " + legacyFile().string() + "\n");
    EXPECT_FALSE(FileManager::fileExists(legacyFile()));
    EXPECT_EQ(savedMessages().size(), 3u);
}

TEST_F(MessageLogTest, AnOlderArchiveOfAnythingButStringsGivesAnEmptyLog) {
    // One element of the wrong kind spoils the whole array: the string in the first archive is not
    // kept either.
    const Data archives[] = {
        platform::KeyedArchiver::archivedData(
            Value::fromArray({Value::fromString("a"), Value::fromInt64(2)})),
        platform::KeyedArchiver::archivedData(Value::fromDictionary({{"a", Value::fromString("b")}})),
        platform::KeyedArchiver::archivedData(
            Value::fromArray({Value::object("LogEntry", {{"msg", Value::fromString("a")}})})),
        Data{0xDE, 0xAD, 0xBE, 0xEF},
    };
    for (const Data& archive : archives) {
        ASSERT_TRUE(FileManager::writeFileAtomically(legacyFile(), archive));
        EXPECT_TRUE(savedMessages().empty());
    }
}

TEST_F(MessageLogTest, TheNewFileWinsOverTheOlderArchive) {
    ASSERT_TRUE(FileManager::writeFileAtomically(
        legacyFile(), platform::KeyedArchiver::archivedData(Value::fromArray({Value::fromString("old")}))));
    DataEncoder current;
    current.putInt(1);
    current.putInt(1);
    current.putDouble(now);
    current.putString("current");
    ASSERT_TRUE(FileManager::writeFileAtomically(logFile(), current.data()));
    EXPECT_EQ(savedMessages(), (std::vector<LogMessage>{{now, "current"}}));
}

TEST_F(MessageLogTest, EachChangeSchedulesItsOwnSaveAMinuteLaterAndTheFirstSaves) {
    support::NotificationRecorder recorder{NotificationName::errorLogChanged};
    const auto log = makeLog();
    quietly([&] {
        for (const char* text : {"a", "b", "c"})
            log->log(text);
    });
    EXPECT_EQ(recorder.received().size(), 3u);
    EXPECT_EQ(recorder.received().front().object, nullptr);
    // The list is taken once and used after timers have fired, so firing one must leave the other
    // timer objects alive.
    const auto timers = log->saveTimers();
    ASSERT_EQ(timers.size(), 3u);
    for (const auto* timer : timers)
        EXPECT_EQ(timer->fireDate(), now + 60);

    testing::internal::CaptureStdout();
    // The first timer writes all three messages and leaves the log unchanged, so the other two
    // find nothing to save and print nothing.
    timers[0]->fire();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "File written: " + logFile().string() + "\n");
    EXPECT_FALSE(log->logChanged());
    EXPECT_EQ(savedMessages().size(), 3u);

    testing::internal::CaptureStdout();
    timers[1]->fire();
    timers[2]->fire();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(log->saveTimers().empty());
}

TEST_F(MessageLogTest, AFailedSaveKeepsTheLogChangedForTheNextTimer) {
    const auto log = makeLog();
    quietly([&] { log->log("keep me"); });
    // A folder where the file belongs makes the write fail.
    ASSERT_TRUE(FileManager::createDirectory(logFile()));
    testing::internal::CaptureStdout();
    // This save is made by hand, so the timer scheduled by the message is still pending and can
    // try again below.
    EXPECT_FALSE(log->save());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(printed.starts_with("Unable to write file: " + logFile().string() + " -- ")) << printed;
    EXPECT_TRUE(printed.ends_with("\n"));
    EXPECT_TRUE(log->logChanged());

    ASSERT_TRUE(FileManager::removeItem(logFile()));
    quietly([&] { log->saveTimers().at(0)->fire(); });
    EXPECT_EQ(savedMessages().size(), 1u);
    EXPECT_FALSE(log->logChanged());
}

TEST_F(MessageLogTest, AMessageFromAnotherThreadSchedulesItsSaveOnTheMainThread) {
    support::NotificationRecorder recorder{NotificationName::errorLogChanged};
    const auto log = makeLog();
    quietly([&] { std::thread([&] { log->log("from a worker"); }).join(); });
    // The worker has been joined, so its message is logged, yet the timer is missing until the
    // main thread runs what was handed to it.
    EXPECT_TRUE(log->saveTimers().empty());
    support::drainMainThread();
    ASSERT_EQ(log->saveTimers().size(), 1u);
    EXPECT_EQ(recorder.received().size(), 1u);
    quietly([&] { log->saveTimers()[0]->fire(); });
    EXPECT_EQ(savedMessages().size(), 1u);
}

TEST_F(MessageLogTest, ConcurrentLoggingDuringSavesLosesNothing) {
    constexpr int threads = 4;
    // With 4 threads, 100 messages each make 400 and fit the limit of 500; 200 each make 800, so
    // the 300 oldest are dropped.
    for (const int perThread : {100, 200}) {
        // Without this the second pass would load the 400 messages saved by the first.
        FileManager::removeItem(logFile());
        const auto log = makeLog();
        std::atomic<int> running = threads;
        testing::internal::CaptureStdout();
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                for (int i = 0; i < perThread; ++i)
                    log->log(std::to_string(t) + " " + std::to_string(i));
                --running;
            });
        // Saves run here while the workers still log, which is the overlap under test. The loop
        // may end before the last timers exist; the drain after the joins brings them.
        while (running > 0) {
            support::drainMainThread();
            const auto timers = log->saveTimers();
            if (!timers.empty()) timers.front()->fire();
        }
        for (auto& worker : workers)
            worker.join();
        support::drainMainThread();
        for (auto* timer : log->saveTimers())
            timer->fire();
        testing::internal::GetCapturedStdout();

        const auto saved = savedMessages();
        EXPECT_EQ(saved, log->logMessages());
        EXPECT_EQ(saved.size(), std::min<std::size_t>(threads * perThread, 500));
        // Oldest first overall, so each thread keeps the end of its messages, in order; all of them
        // while the log has room.
        std::vector<int> first(threads, -1), last(threads, -1);
        for (const LogMessage& message : saved) {
            // A text such as "2 57" gives thread 2 and message 57. One character for the thread is
            // enough for up to 10 threads.
            const int t = std::stoi(message.msg.substr(0, 1));
            const int i = std::stoi(message.msg.substr(2));
            if (last[t] >= 0) {
                EXPECT_EQ(i, last[t] + 1);
            }
            if (first[t] < 0) first[t] = i;
            last[t] = i;
        }
        for (int t = 0; t < threads; ++t) {
            // With 800 messages, a thread that finished early may have none left, and its entry
            // stays -1.
            if (last[t] >= 0) {
                EXPECT_EQ(last[t], perThread - 1);
            }
            // Steps of one, an end at perThread - 1 and a start at 0 together mean that no message
            // is missing.
            if (threads * perThread <= 500) {
                EXPECT_EQ(first[t], 0);
            }
        }
    }
}

} // namespace
