#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/core/Timer.h"
#include "sync/local/LogMessage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A bounded list of time-stamped messages, oldest first, kept in folder/name.b1 and written
// 60 seconds after each change. Messages may be logged from any thread; one lock serialises the
// list and the flags. Held by std::shared_ptr, so that a save scheduled from another thread
// never reaches a log that is gone.
class MessageLog final : public std::enable_shared_from_this<MessageLog>,
                         platform::InstanceCounted<MessageLog> {
public:
    static constexpr platform::TimeInterval saveDelay = 60;

    MessageLog(const std::filesystem::path& folder, std::string name, std::int64_t maxMessages,
               std::int16_t permissions);
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    const std::filesystem::path& fileURL() const { return file; }
    const std::string& name() const { return logName; }

    // Appends the message, dropping the oldest so that at most maxMessages remain.
    void log(const std::string& message);
    // Reads the file, or the older keyed-archive file when there is none, the first time only.
    void loadFile();
    // Marks the log changed, posts "error log changed" and schedules a save on the main thread.
    void logDidChange();
    // Writes the messages as they are now; true on success. The changed flag is cleared with the
    // snapshot and set again when the write fails, so a message logged meanwhile is saved later.
    bool save();
    // The save timer's work: save when the log has changed since the last save.
    void saveLogWithTimer();
    // Loads the file first, so that the next save replaces it with the empty list.
    void clearMessages();

    std::vector<LogMessage> logMessages() const;
    bool fileLoaded() const;
    bool logChanged() const;
    std::int64_t fileSize() const;

    // The save timers not yet fired, oldest first. Main thread only.
    std::vector<platform::Timer*> saveTimers() const;

private:
    void loadFileLocked();
    void scheduleSaveTimer();

    const std::filesystem::path file;
    const std::string logName;
    const std::int64_t maxMessages;
    const std::int16_t permissions;

    mutable std::mutex lock;
    std::vector<LogMessage> messages;
    bool loaded = false;
    bool changed = false;
    std::int64_t loadedFileSize = 0;

    // Made, fired and dropped on the main thread only.
    std::vector<std::unique_ptr<platform::Timer>> timers;
};
