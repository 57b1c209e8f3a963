#include "platform/core/FileManager.h"

#include "platform/core/BackgroundSaves.h"
#include "platform/core/FileLayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <mutex>
#include <random>
#include <set>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool fail(std::string* error, int code) {
    if (error) *error = std::generic_category().message(code);
    return false;
}

// Closes a descriptor when it leaves scope.
class FileDescriptor final {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_;
};

// Removes everything inside the open folder. Entries are examined without following
// links and sub-folders are opened with O_NOFOLLOW, so that a link (or a folder swapped
// for one meanwhile) never leads the removal out of the tree.
bool removeContents(int folderFd, std::string* error) {
    std::vector<std::string> names;
    {
        DIR* dir = ::fdopendir(::dup(folderFd));
        if (!dir) return fail(error, errno);
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    for (const std::string& name : names) {
        struct stat info {};
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return fail(error, errno);
        if (S_ISDIR(info.st_mode)) {
            FileDescriptor child(
                ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!child.isOpen()) return fail(error, errno);
            if (!removeContents(child.get(), error)) return false;
            if (::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0) return fail(error, errno);
        } else if (::unlinkat(folderFd, name.c_str(), 0) != 0) {
            return fail(error, errno);
        }
    }
    return true;
}

std::optional<struct stat> statOf(const fs::path& item) {
    BackgroundSaves::shared().waitForFile(item);
    struct stat info {};
    if (::stat(item.c_str(), &info) != 0) return std::nullopt;
    return info;
}

// A date splits into whole seconds (floor) and the nanoseconds nearest to the rest.
// At or after 2^23 seconds past the reference date, neighbouring doubles lie more than
// 1.8 ns apart, so the nearest nanosecond converts back to the very same double.
std::optional<timespec> fileTime(TimeInterval date) {
    // Beyond what time_t holds (also rejects NaN).
    if (!(std::fabs(date) < 4.0e18)) return std::nullopt;
    const double whole = std::floor(date);
    long long seconds = static_cast<long long>(whole);
    long long nanoseconds = std::llround((date - whole) * 1e9);
    if (nanoseconds == 1'000'000'000) {
        ++seconds;
        nanoseconds = 0;
    }
    timespec time{};
    time.tv_sec = static_cast<time_t>(seconds + unixToReferenceSeconds);
    time.tv_nsec = static_cast<long>(nanoseconds);
    return time;
}

TimeInterval interval(const timespec& time) {
    return static_cast<double>(static_cast<long long>(time.tv_sec) - unixToReferenceSeconds) +
           static_cast<double>(time.tv_nsec) / 1e9;
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::mutex deferredMutex;
std::set<fs::path> deferredFolders;

// The folder's entries are made durable by the next syncDeferredFolders.
void deferFolderSync(const fs::path& folder) {
    std::lock_guard lock(deferredMutex);
    deferredFolders.insert(folder);
}

} // namespace

std::optional<Data> FileManager::readFile(const fs::path& file, std::string* error) {
    BackgroundSaves::shared().waitForFile(file);
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.isOpen()) {
        fail(error, errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        fail(error, errno);
        return std::nullopt;
    }
    // The size is only a hint: the file is read to its end, however long it is now.
    Data contents(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == contents.size()) contents.resize(contents.size() * 2);
        const ssize_t got = ::read(fd.get(), contents.data() + filled, contents.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            fail(error, errno);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    contents.resize(filled);
    return contents;
}

namespace {

// The first half of an atomic write: the new contents in a hidden temporary file beside `file`, with
// the date when one is given, not yet durable. Answers the temporary's path.
std::optional<fs::path> writeTemporary(const fs::path& file, const Data& contents, std::string* error,
                                       std::optional<TimeInterval> date) {
    FileLayer& layer = FileLayer::current();
    const fs::path folder = folderOf(file);
    thread_local std::mt19937_64 random{std::random_device{}()};
    // Hidden, so that folder listings never show a write in progress.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path temporary = folder / fmt::format(".{}.{:016x}", file.filename().string(), random());
        if (!layer.create(temporary, contents, error)) {
            if (errno == EEXIST) continue;
            layer.remove(temporary);
            return std::nullopt;
        }
        // The date is made durable with the data, before the rename makes the file the one that
        // is trusted, so that a crash leaves the old file, the new one, or one whose date is not trusted.
        if (date && !layer.setDate(temporary, *date, error)) {
            layer.remove(temporary);
            return std::nullopt;
        }
        return temporary;
    }
    return std::nullopt;
}

// The second half: syncs the temporary and renames it over the file.
bool replaceWithTemporary(const fs::path& temporary, const fs::path& file, std::string* error) {
    FileLayer& layer = FileLayer::current();
    if (layer.syncFile(temporary, error) && layer.rename(temporary, file, error)) return true;
    layer.remove(temporary);
    return false;
}

} // namespace

bool FileManager::writeFileAtomically(const fs::path& file, const Data& contents, std::string* error,
                                      std::optional<TimeInterval> date) {
    BackgroundSaves::shared().waitForFile(file);
    const auto temporary = writeTemporary(file, contents, error, date);
    if (!temporary || !replaceWithTemporary(*temporary, file, error)) return false;
    // Makes the rename itself durable; the new contents are in place either way.
    FileLayer::current().syncFolder(folderOf(file), nullptr);
    return true;
}

bool FileManager::writeFileInBackground(const fs::path& file, const Data& contents,
                                        std::optional<TimeInterval> date,
                                        std::function<void(const std::string& error)> failed,
                                        std::string* error) {
    // The one failure of the rename that can be known now is answered now.
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return fail(error, EISDIR);
    const auto temporary = writeTemporary(file, contents, error, date);
    if (!temporary) return false;
    BackgroundSaves::shared().add(file, [file, temporary = *temporary, failed = std::move(failed)] {
        std::string lateError;
        if (replaceWithTemporary(temporary, file, &lateError))
            deferFolderSync(folderOf(file));
        else if (failed)
            failed(lateError);
    });
    return true;
}

void FileManager::waitForSaves(const fs::path& folder) {
    BackgroundSaves::shared().waitForFolder(folder);
}

void FileManager::syncDeferredFolders() {
    BackgroundSaves::shared().waitForAll();
    std::set<fs::path> folders;
    {
        std::lock_guard lock(deferredMutex);
        folders.swap(deferredFolders);
    }
    for (const fs::path& folder : folders)
        FileLayer::current().syncFolder(folder, nullptr);
}

bool FileManager::isAtomicWriteTemporary(std::string_view name) {
    constexpr std::size_t suffix = 17; // "." and 16 hex digits
    if (name.size() < 1 + 1 + suffix || name[0] != '.' || name[name.size() - suffix] != '.') return false;
    const std::string_view digits = name.substr(name.size() - 16);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

bool FileManager::createDirectory(const fs::path& folder, std::string* error) {
    std::error_code code;
    const bool created = fs::create_directories(folder, code);
    if (created && folder.has_parent_path()) deferFolderSync(folder.parent_path());
    if (code) {
        if (error) *error = code.message();
        return false;
    }
    if (!isDirectory(folder)) return fail(error, EEXIST);
    return true;
}

bool FileManager::removeItem(const fs::path& item, std::string* error) {
    BackgroundSaves::shared().waitForFolder(item);
    struct stat info {};
    if (::lstat(item.c_str(), &info) != 0) return fail(error, errno);
    if (!S_ISDIR(info.st_mode)) return ::unlink(item.c_str()) == 0 || fail(error, errno);

    FileDescriptor folderFd(::open(item.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folderFd.isOpen()) return fail(error, errno);
    if (!removeContents(folderFd.get(), error)) return false;
    return ::rmdir(item.c_str()) == 0 || fail(error, errno);
}

std::optional<std::vector<FileManager::Entry>> FileManager::contentsOfDirectory(const fs::path& folder,
                                                                                std::string* error) {
    std::error_code code;
    fs::directory_iterator it(folder, code);
    std::vector<Entry> entries;
    for (; !code && it != fs::directory_iterator(); it.increment(code)) {
        std::string name = it->path().filename().string();
        if (name.starts_with(".")) continue;
        std::error_code typeCode;
        const bool directory = it->symlink_status(typeCode).type() == fs::file_type::directory;
        entries.push_back({std::move(name), directory});
    }
    if (code) {
        if (error) *error = code.message();
        return std::nullopt;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

bool FileManager::fileExists(const fs::path& item) {
    return statOf(item).has_value();
}

bool FileManager::isDirectory(const fs::path& item) {
    const auto info = statOf(item);
    return info && S_ISDIR(info->st_mode);
}

std::optional<std::uint64_t> FileManager::fileSize(const fs::path& file) {
    const auto info = statOf(file);
    if (!info) return std::nullopt;
    return static_cast<std::uint64_t>(info->st_size);
}

bool FileManager::setPermissions(const fs::path& item, std::uint16_t mode, std::string* error) {
    BackgroundSaves::shared().waitForFile(item);
    return ::chmod(item.c_str(), static_cast<mode_t>(mode & 07777)) == 0 || fail(error, errno);
}

std::optional<std::uint16_t> FileManager::permissions(const fs::path& item) {
    const auto info = statOf(item);
    if (!info) return std::nullopt;
    return static_cast<std::uint16_t>(info->st_mode & 07777);
}

bool FileManager::setModificationDate(const fs::path& item, TimeInterval date, std::string* error) {
    BackgroundSaves::shared().waitForFile(item);
    const auto modified = fileTime(date);
    if (!modified) return fail(error, EINVAL);
    timespec times[2]{};
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = *modified;
    return ::utimensat(AT_FDCWD, item.c_str(), times, 0) == 0 || fail(error, errno);
}

std::optional<TimeInterval> FileManager::modificationDate(const fs::path& item) {
    const auto info = statOf(item);
    if (!info) return std::nullopt;
    return interval(info->st_mtim);
}

} // namespace platform
