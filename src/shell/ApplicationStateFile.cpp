/*
 * Turns the state dictionary into a keyed archive on disk and back, so that a caller can go on
 * after a failure with an empty state or a false result.
 */
#include "shell/ApplicationStateFile.h"

#include "platform/core/FileManager.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "sync/rink/RinkData.h"

using platform::FileManager;
using platform::Value;

platform::Value::Dictionary readApplicationState(const std::filesystem::path& file,
                                                 const ErrorLogFunction& log) {
    std::string error;
    const auto data = FileManager::readFile(file, &error);
    if (!data) {
        // A missing file is the first launch.
        if (FileManager::fileExists(file)) log("Can not read file: " + file.string() + " -- " + error);
        return {};
    }
    static const platform::KeyedUnarchiver::ClassNames allowedClasses{RinkData::archiveClassName};
    const auto root = platform::KeyedUnarchiver::unarchive(*data, allowedClasses);
    // A failed unarchive and a root of another type, such as a string, both end as null here and
    // share one log line.
    const Value::Dictionary* state = root ? root->asDictionary() : nullptr;
    if (!state) {
        log("Can not read file: " + file.string() + " -- Failed to read archive");
        return {};
    }
    // Returned as a copy, because the pointer leads into root, which is destroyed on return.
    return *state;
}

bool writeApplicationState(const std::filesystem::path& file, const platform::Value::Dictionary& state,
                           const ErrorLogFunction& log) {
    std::string error;
    if (FileManager::writeFileAtomically(
            file, platform::KeyedArchiver::archivedData(Value::fromDictionary(state)), &error))
        return true;
    log("Unable to save file: " + file.string() + " -- " + error);
    return false;
}
