#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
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
    static constexpr int threadCount = 16;

    // Started on first use and kept until the process ends.
    static BackgroundSaves& shared();

    // Runs the job of a save of `file` from `temporary` (which holds the new contents until the
    // job renames it) on a writer thread, after the saves of the file handed over before it.
    void add(const std::filesystem::path& file, const std::filesystem::path& temporary, Job job);
    // The temporary of the file's latest save while one is pending.
    std::optional<std::filesystem::path> latestTemporary(const std::filesystem::path& file);
    // Returns once no save of the file is pending; a save no writer has begun is run by the caller,
    // so that the wait is that of the file's own sync, not of the saves before it.
    void waitForFile(const std::filesystem::path& file);
    // Returns once no save of a file in the folder, or below it, is pending (run alike).
    void waitForFolder(const std::filesystem::path& folder);
    // Returns once no save is pending (run alike); the process's end waits so.
    void waitForAll();
    // Runs the job once every save handed over before has ended: at once, here, when none is
    // pending, else on a writer thread. The job must not wait for saves.
    void afterPending(Job job);

private:
    // A save, or a job waiting for the saves with lower tickets.
    struct Save {
        std::uint64_t ticket;
        Job job;
        std::filesystem::path temporary;
    };
    struct Running {
        std::filesystem::path file;
        std::uint64_t ticket;
        Job job;
    };

    BackgroundSaves();
    void work();
    // Under the lock: takes the file's first save to run it; none when it runs already.
    std::optional<Running> takeReady(const std::filesystem::path& file);
    // Runs the save, then readies the next of its file and releases the jobs it held back.
    void run(Running running);
    // Returns once no save of a matching file is pending, running those not yet taken itself.
    template <typename Matches> void waitWhilePending(const Matches& matches);

    std::mutex mutex;
    std::condition_variable wake;                              // a save is ready or a job released
    std::condition_variable ended;                             // a save has ended
    std::map<std::filesystem::path, std::deque<Save>> pending; // by file; the first runs or is ready
    std::deque<std::filesystem::path> ready;                   // files whose first save may run
    std::set<std::uint64_t> unfinished;
    std::deque<Save> waiting; // jobs run after the saves before them, by ticket
    std::deque<Job> released; // jobs no save holds back any more
    std::uint64_t nextTicket = 0;
    std::vector<std::thread> threads;
};

} // namespace platform
