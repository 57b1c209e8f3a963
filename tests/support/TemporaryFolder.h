#pragma once

#include <filesystem>
#include <memory>

class QTemporaryDir;

namespace support {

// A fresh empty folder, removed with everything in it when the object goes away.
class TemporaryFolder final {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::unique_ptr<QTemporaryDir> directory;
    std::filesystem::path folder;
};

} // namespace support
