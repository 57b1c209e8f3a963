#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace platform {

// The last steps of saves (the sync and the rename) run on a few writer threads while the callers
// go on, so that the syncs of many files share the file system's commits. The saves of one file run
// in the order handed over; anyone about to look at a file waits for its pending saves first.
class BackgroundSaves final {
public:
    using Job = std::function<void()>;

    // Syncs mostly wait for the disk; a few at once share its commits.
    static constexpr int threadCount = 8;

    // Started on first use and kept until the process ends.
    static BackgroundSaves& shared();

    // Runs the job of a save of `file` on a writer thread, after the saves of the file handed over
    // before it.
    void add(const std::filesystem::path& file, Job job);
    // Returns once no save of the file is pending.
    void waitForFile(const std::filesystem::path& file);
    // Returns once no save of a file in the folder, or below it, is pending.
    void waitForFolder(const std::filesystem::path& folder);
    // Returns once every save handed over before the call has ended.
    void waitForAll();

private:
    struct Save {
        std::uint64_t ticket;
        Job job;
    };

    BackgroundSaves();
    void work();
    bool pendingWithin(const std::filesystem::path& folder) const;

    std::mutex mutex;
    std::condition_variable wake;                              // a save is ready to run
    std::condition_variable ended;                             // a save has ended
    std::map<std::filesystem::path, std::deque<Save>> pending; // by file; the first runs or is ready
    std::deque<std::filesystem::path> ready;                   // files whose first save may run
    std::set<std::uint64_t> unfinished;
    std::uint64_t nextTicket = 0;
    std::vector<std::thread> threads;
};

} // namespace platform
