#include "platform/core/FileManager.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// Saves the file atomically over and over, alternating two contents, each with its own date,
// until it is killed: the kill test of the atomic write. With "background", the saves finish on
// the writer threads, two at a time, each pair followed by the folder syncs. With "exit", one save
// is handed to the writers and the program ends at once.
int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::size_t size = std::strtoul(argv[2], nullptr, 10);
    const std::string mode = argv[3];
    const bool background = mode != "now";
    const platform::Data contents[] = {platform::Data(size, 'a'), platform::Data(size, 'b')};
    for (unsigned long round = 0;; ++round) {
        const int which = int(round % 2);
        const double date = 1000.0 * (which + 1);
        const bool saved =
            background ? platform::FileManager::writeFileInBackground(
                             argv[1], contents[which], date, [](const std::string&) { std::exit(1); })
                       : platform::FileManager::writeFileAtomically(argv[1], contents[which], nullptr, date);
        if (!saved) return 1;
        if (mode == "exit") return 0;
        if (background && which == 1) {
            platform::FileManager::waitForSaves(std::filesystem::path(argv[1]).parent_path());
            platform::FileManager::syncDeferredFolders();
        }
    }
}
