#pragma once

#include <filesystem>

namespace platform {

// The user's standard folders.
class StandardPaths final {
public:
    // The application's own folder in the user's data folder (XDG_DATA_HOME, by default
    // ~/.local/share), named after the application: e.g. ~/.local/share/Glissara. Empty when the
    // user has no data folder. The folder is not created here.
    static std::filesystem::path applicationSupportFolder();
};

} // namespace platform
