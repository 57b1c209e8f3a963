/*
 * Keeps a capped list of messages in memory and mirrors it to one file. Reading waits for the
 * first log, loadFile or clearMessages call; until then the getters show an empty list. Logging
 * and clearing alter the list under the lock and then go through logDidChange, which flags the
 * change and starts a main-thread timer; when that fires, save encodes a copy and replaces the
 * file. save and decodeMessages must agree on the field order: version, count, then time and text
 * per message.
 */
#include "sync/local/MessageLog.h"

#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/core/MainThread.h"
#include "platform/core/Trace.h"
#include "sync/dates/DateText.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/encoding/DataEncoder.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"

#include <algorithm>

using platform::FileManager;

namespace {

constexpr std::int64_t fileVersion = 1;

// The records before the first failed read; none for a negative count. Every record takes at
// least nine bytes, so the loop ends with the data whatever the count says.
std::vector<LogMessage> decodeMessages(const platform::Data& bytes) {
    DataDecoder decoder(bytes);
    decoder.getInt(); // the version: every version is read like the first
    const std::int64_t count = decoder.getInt();
    std::vector<LogMessage> messages;
    if (decoder.failed() || count < 0) return messages;
    for (std::int64_t i = 0; i < count; ++i) {
        LogMessage message;
        message.timeStamp = decoder.getDouble();
        message.msg = decoder.getString();
        if (decoder.failed()) break;
        messages.push_back(std::move(message));
    }
    return messages;
}

// An archive whose root is an array of strings, each a message without a date.
std::vector<LogMessage> decodeLegacyMessages(const platform::Data& bytes) {
    const auto root = platform::KeyedUnarchiver::unarchive(bytes, {});
    const platform::Value::Array* array = root ? root->asArray() : nullptr;
    if (!array) return {};
    std::vector<LogMessage> messages;
    for (const platform::Value& item : *array) {
        const std::string* text = item.asString();
        // One item that is not a string rejects the whole array, whereas decodeMessages keeps the
        // records read before a failure.
        if (!text) return {};
        messages.push_back({0, *text});
    }
    return messages;
}

} // namespace

// Members are initialised in the order of their declaration, file before logName, so the path is
// built while name still has its text. Swapping the two declarations would build it from a
// moved-from string.
MessageLog::MessageLog(const std::filesystem::path& folder, std::string name, std::int64_t maxMessages,
                       std::int16_t permissions)
    : file(folder / (name + ".b1")), logName(std::move(name)), maxMessages(maxMessages),
      permissions(permissions) {}

void MessageLog::log(const std::string& message) {
    {
        std::lock_guard guard(lock);
        loadFileLocked();
        // Room is made before the append: with maxMessages 3 and five messages held, keep is 2,
        // the three oldest go and the new one brings the list to 3. The max with 0 stops a
        // negative limit from becoming a huge unsigned count.
        const auto keep = static_cast<std::size_t>(std::max<std::int64_t>(maxMessages - 1, 0));
        if (messages.size() > keep) messages.erase(messages.begin(), messages.end() - keep);
        const LogMessage record{platform::Clock::now(), message};
        platform::trace(logName + ": " + dateTimeStringFromInterval(record.timeStamp) + " " + record.msg +
                        "\n");
        messages.push_back(record);
    }
    // Called after the guard is gone, because logDidChange takes the same mutex, which is not
    // recursive.
    logDidChange();
}

void MessageLog::loadFile() {
    std::lock_guard guard(lock);
    loadFileLocked();
}

void MessageLog::loadFileLocked() {
    if (loaded) return;
    // Set before reading, so a file that can't be read is not tried again.
    loaded = true;
    const std::filesystem::path legacy = file.parent_path() / logName;
    if (FileManager::fileExists(file)) {
        const auto bytes = FileManager::readFile(file);
        if (!bytes) return;
        loadedFileSize = static_cast<std::int64_t>(bytes->size());
        messages = decodeMessages(*bytes);
    } else if (FileManager::fileExists(legacy)) {
        const auto bytes = FileManager::readFile(legacy);
        if (bytes) messages = decodeLegacyMessages(*bytes);
    }
}

void MessageLog::logDidChange() {
    {
        std::lock_guard guard(lock);
        changed = true;
    }
    postNotification(NotificationName::errorLogChanged);
    if (platform::MainThread::isCurrent()) {
        scheduleSaveTimer();
        return;
    }
    // Timers belong to the main run loop.
    platform::MainThread::post([weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->scheduleSaveTimer();
    });
}

void MessageLog::scheduleSaveTimer() {
    // Each change adds its own timer: changes at 0 and 10 seconds give timers due at 60 and 70.
    // The first writes both messages and the second finds the changed flag clear. Spent timers are
    // dropped here and not in their own callback, which would destroy the closure while it runs.
    std::erase_if(timers, [](const std::unique_ptr<platform::Timer>& timer) { return !timer->isValid(); });
    timers.push_back(
        platform::Timer::schedule(saveDelay, false, [this](platform::Timer&) { saveLogWithTimer(); }));
}

bool MessageLog::save() {
    std::vector<LogMessage> snapshot;
    std::int64_t sizeHint = 0;
    {
        std::lock_guard guard(lock);
        snapshot = messages;
        sizeHint = loadedFileSize;
        changed = false;
    }
    // Only a starting capacity, one percent above the size read at load: 20000 gives 20200.
    DataEncoder encoder = DataEncoder::withCapacity(sizeHint + sizeHint / 100);
    encoder.putInt(fileVersion);
    encoder.putInt(static_cast<std::int64_t>(snapshot.size()));
    for (const LogMessage& message : snapshot) {
        encoder.putDouble(message.timeStamp);
        encoder.putString(message.msg);
    }
    std::string error;
    // Permissions are set only once the write has succeeded. If either step fails, the legacy file
    // stays and no new timer starts here, so the next try comes from a pending timer, a later
    // change or a direct call.
    if (!FileManager::writeFileAtomically(file, encoder.data(), &error) ||
        !FileManager::setPermissions(file, static_cast<std::uint16_t>(permissions), &error)) {
        platform::trace("Unable to write file: " + file.string() + " -- " + error + "\n");
        std::lock_guard guard(lock);
        changed = true;
        return false;
    }
    platform::trace("File written: " + file.string() + "\n");
    const std::filesystem::path legacy = file.parent_path() / logName;
    if (FileManager::fileExists(legacy) && !FileManager::isDirectory(legacy) &&
        FileManager::removeItem(legacy))
        platform::trace("File removed: " + legacy.string() + "\n");
    return true;
}

void MessageLog::saveLogWithTimer() {
    if (logChanged()) save();
}

void MessageLog::clearMessages() {
    {
        std::lock_guard guard(lock);
        loadFileLocked();
        messages.clear();
    }
    logDidChange();
}

std::vector<LogMessage> MessageLog::logMessages() const {
    std::lock_guard guard(lock);
    return messages;
}

bool MessageLog::fileLoaded() const {
    std::lock_guard guard(lock);
    return loaded;
}

bool MessageLog::logChanged() const {
    std::lock_guard guard(lock);
    return changed;
}

std::int64_t MessageLog::fileSize() const {
    std::lock_guard guard(lock);
    return loadedFileSize;
}

std::vector<platform::Timer*> MessageLog::saveTimers() const {
    std::vector<platform::Timer*> pending;
    for (const auto& timer : timers)
        if (timer->isValid()) pending.push_back(timer.get());
    return pending;
}
