/*
 * Reads file dates and sizes through FileManager, compares them with announced values and stores
 * downloaded data. Mismatches are traced, while failed saves go to whichever application error log
 * is set at that moment. A save passes through folder creation, name check and background write,
 * and can fail at each step or after the call has returned.
 */
#include "sync/local/LocalFiles.h"

#include "platform/core/FileManager.h"
#include "platform/core/Trace.h"
#include "sync/dates/DateText.h"
#include "sync/dates/TextFormat.h"
#include "sync/local/AppErrorLog.h"

#include <cmath>

using platform::FileManager;
using platform::TimeInterval;

namespace {

std::string dateText(TimeInterval date) {
    const DateAndTimeStrings texts = dateAndTimeStrings(date, true);
    return texts.date + " " + texts.time;
}

// The announced size comes from outside and may be negative.
std::string sizeText(std::int64_t size) {
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude
    // does not fit the signed type. For -5 the cast gives 2^64 - 5, and 0 minus that wraps to 5.
    if (size < 0) return "-" + groupedIntegerString(0 - static_cast<std::uint64_t>(size));
    return groupedIntegerString(static_cast<std::uint64_t>(size));
}

void printMismatch(const char* what, const std::filesystem::path& file, const std::string& actual,
                   const std::string& expected) {
    platform::trace(std::string(what) + " mismatch: " + file.string() + "\nactual   = " + actual +
                    "\nexpected = " + expected + "\n");
}

void logSaveFailure(const std::string& what, const std::filesystem::path& path,
                    const std::string& description) {
    // The pointer held here keeps the log alive during the call even when another thread replaces
    // it.
    if (const auto log = appErrorLog()) log->log(what + path.string() + " \u2014 " + description);
}

} // namespace

bool isPlainFileName(std::string_view name) {
    // A slash would lead into another folder, and a NUL would end the name early wherever it is
    // passed on as a C string.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

TimeInterval fileModificationInterval(const std::filesystem::path& file) {
    return fileModificationDate(file).value_or(0.0);
}

std::optional<TimeInterval> fileModificationDate(const std::filesystem::path& file) {
    return FileManager::modificationDate(file);
}

std::optional<FileDateAndSize> fileDateAndSize(const std::filesystem::path& file) {
    const auto date = FileManager::modificationDate(file);
    const auto size = FileManager::fileSize(file);
    if (!date || !size) return std::nullopt;
    return FileDateAndSize{*date, *size};
}

bool fileMatches(TimeInterval expectedDate, std::int64_t expectedSize, const std::filesystem::path& file) {
    const auto date = FileManager::modificationDate(file);
    const auto size = FileManager::fileSize(file);
    if (!date && !size) return false;
    // Written so that an announced date that is no number never matches.
    if (date && !(std::fabs(*date - expectedDate) <= 1.0)) {
        printMismatch("file date", file, dateText(*date), dateText(expectedDate));
        return false;
    }
    // The sign is tested before the cast, which would turn -1 into 2^64 - 1 and compare it as a
    // huge size.
    if (size && (expectedSize < 0 || *size != static_cast<std::uint64_t>(expectedSize))) {
        printMismatch("file size", file, groupedIntegerString(*size), sizeText(expectedSize));
        return false;
    }
    return true;
}

bool setFilePermissions(std::int16_t mode, const std::filesystem::path& file, std::string* error) {
    return FileManager::setPermissions(file, static_cast<std::uint16_t>(mode), error);
}

bool createDirectoryIfNeeded(const std::filesystem::path& folder, std::string* error) {
    if (FileManager::fileExists(folder)) return true;
    return FileManager::createDirectory(folder, error);
}

bool saveFile(const platform::Data& data, const std::string& name, const std::filesystem::path& folder,
              std::optional<TimeInterval> date) {
    std::string error;
    if (!createDirectoryIfNeeded(folder, &error)) {
        logSaveFailure("Unable to create folder: ", folder, error);
        return false;
    }
    const std::filesystem::path file = folder / name;
    // Joining an absolute name to a folder drops the folder, so the write must stay behind this
    // test; until then the joined path serves only the message. The folder has been created by
    // now, and a refused name leaves it in place.
    if (!isPlainFileName(name)) {
        logSaveFailure("Unable to save file: ", file, "Invalid file name");
        return false;
    }
    // The path is captured by value because this can run after saveFile has returned and its
    // locals are gone.
    const auto failedLater = [file](const std::string& lateError) {
        logSaveFailure("Unable to save file: ", file, lateError);
    };
    // A failure found at once fills the error and answers false. A later one reaches failedLater
    // after true was returned, so true means that the write is under way, not that the file is in
    // place.
    if (!FileManager::writeFileInBackground(file, data, date, failedLater, &error)) {
        logSaveFailure("Unable to save file: ", file, error);
        return false;
    }
    return true;
}
