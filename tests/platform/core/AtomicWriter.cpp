#include "platform/core/FileManager.h"

#include <cstdlib>

// Saves the file atomically over and over, alternating two contents, each with its own date,
// until it is killed: the kill test of the atomic write.
int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::size_t size = std::strtoul(argv[2], nullptr, 10);
    const platform::Data contents[] = {platform::Data(size, 'a'), platform::Data(size, 'b')};
    for (unsigned long round = 0;; ++round) {
        const int which = int(round % 2);
        if (!platform::FileManager::writeFileAtomically(argv[1], contents[which], nullptr,
                                                        1000.0 * (which + 1)))
            return 1;
    }
}
