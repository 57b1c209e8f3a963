// glissara-seed-state: writes a first "application-state" that points the application at another
// data server, for a profile of its own (see `usage`).

#include "platform/core/FileManager.h"
#include "platform/core/Value.h"
#include "shell/ApplicationStateFile.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage = "usage: glissara-seed-state STATE_FILE --server-url URL\n"
                              "  writes STATE_FILE (and its folder) holding the data server's base URL,\n"
                              "  e.g. http://127.0.0.1:8080/glissara\n";

// The data model's key of the server URL in the saved state.
constexpr const char* serverURLKey = "glissaraServerURL";

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::string_view(argv[2]) != "--server-url") {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::filesystem::path file = argv[1];
    std::string error;
    if (!platform::FileManager::createDirectory(file.parent_path(), &error)) {
        std::fprintf(stderr, "Can not create %s: %s\n", file.parent_path().c_str(), error.c_str());
        return 1;
    }
    const platform::Value::Dictionary state{{serverURLKey, platform::Value::fromString(argv[3])}};
    const bool written = writeApplicationState(
        file, state, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    return written ? 0 : 1;
}
