/*
 * Implements the steps of a durable save with POSIX calls and holds the layer now in use. Calls
 * that need a descriptor go through withDescriptor, which opens, acts, closes and turns errno into
 * the error text. Dates are left to FileManager, which in turn makes its saves through the current
 * layer.
 */
#include "platform/core/FileLayer.h"

#include "platform/core/FileManager.h"

#include <atomic>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// Always answers false, so that callers can write "succeeded || fail(...)".
bool fail(std::string* error, int code) {
    if (error) *error = std::generic_category().message(code);
    return false;
}

// write may take only part of the data: if 4096 of 10000 bytes go out, the next call starts at
// offset 4096. A call interrupted by a signal is repeated.
bool writeAll(int fd, const Data& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Opens, runs the call on the descriptor and closes; a failing close (a late write error) fails too.
template <typename Call>
bool withDescriptor(const std::filesystem::path& item, int flags, std::string* error, Call call) {
    const int fd = ::open(item.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return fail(error, errno);
    bool done = call(fd);
    // Kept before close can overwrite errno; when the call itself failed, its error is the one
    // reported.
    int code = errno;
    if (::close(fd) != 0 && done) {
        done = false;
        code = errno;
    }
    return done || fail(error, code);
}

class SystemFileLayer final : public FileLayer {
public:
    bool create(const std::filesystem::path& file, const Data& contents, std::string* error) override {
        // O_EXCL makes an existing file fail with EEXIST instead of being overwritten;
        // writeTemporary then tries another name.
        return withDescriptor(file, O_WRONLY | O_CREAT | O_EXCL, error,
                              [&](int fd) { return writeAll(fd, contents); });
    }
    bool setDate(const std::filesystem::path& file, TimeInterval date, std::string* error) override {
        return FileManager::setModificationDate(file, date, error);
    }
    bool syncFile(const std::filesystem::path& file, std::string* error) override {
        return withDescriptor(file, O_WRONLY, error, [](int fd) { return ::fsync(fd) == 0; });
    }
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string* error) override {
        return ::rename(from.c_str(), to.c_str()) == 0 || fail(error, errno);
    }
    bool syncFolder(const std::filesystem::path& folder, std::string* error) override {
        return withDescriptor(folder, O_RDONLY | O_DIRECTORY, error, [](int fd) { return ::fsync(fd) == 0; });
    }
    bool remove(const std::filesystem::path& file) override { return ::unlink(file.c_str()) == 0; }
};

// Null stands for the system's layer.
std::atomic<FileLayer*> installed{nullptr};

} // namespace

FileLayer& FileLayer::system() {
    // Never destroyed: a writer thread may be finishing a save while the process ends.
    static SystemFileLayer* const layer = new SystemFileLayer;
    return *layer;
}

FileLayer& FileLayer::current() {
    FileLayer* layer = installed.load();
    return layer ? *layer : system();
}

void FileLayer::setCurrent(FileLayer* layer) {
    // The pointer is not owned: the layer must outlive its use by saves, including those on writer
    // threads.
    installed.store(layer);
}

} // namespace platform
