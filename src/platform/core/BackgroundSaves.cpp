/*
 * Queues save jobs per file and runs them on writer threads or on a thread that waits for them.
 * add files a save in pending under its normalized path, and only the first save of a file enters
 * ready; run, called by work and waitWhilePending, drops the ended save and readies the next.
 * Tickets number the saves in the order handed over, which tells a job from afterPending which
 * saves it waits for. One mutex guards this state, and jobs run with it released.
 */
#include "platform/core/BackgroundSaves.h"

#include <algorithm>
#include <cstdlib>

#include <pthread.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The same file under the same key, however the caller spelled its path.
fs::path keyOf(const fs::path& item) {
    // Purely textual: "a/./b" and "a/c/../b" both become "a/b", but links are not resolved.
    return item.lexically_normal();
}

// The added slash keeps "/a/bc" from counting as inside "/a/b".
bool isWithin(const fs::path& file, const fs::path& folder) {
    const std::string& inner = file.native();
    std::string outer = folder.native();
    if (outer.empty()) return false;
    if (outer.back() != '/') outer += '/';
    return inner.starts_with(outer);
}

} // namespace

BackgroundSaves& BackgroundSaves::shared() {
    // Never destroyed: its threads may still be waiting while the process ends.
    static BackgroundSaves* const saves = new BackgroundSaves();
    return *saves;
}

BackgroundSaves::BackgroundSaves() {
    // A save handed over is never lost to the end of the process, and no writer runs one while the
    // process's statics go away.
    std::atexit([] { shared().waitForAll(); });
}

void BackgroundSaves::add(const fs::path& file, const fs::path& temporary, Job job) {
    const fs::path key = keyOf(file);
    {
        std::lock_guard lock(mutex);
        // A process that only reads never starts them.
        if (threads.empty())
            for (int i = 0; i < threadCount; ++i)
                threads.emplace_back([this] { work(); });
        const std::uint64_t ticket = nextTicket++;
        unfinished.insert(ticket);
        auto& saves = pending[key];
        saves.push_back({ticket, std::move(job), temporary});
        if (saves.size() > 1) return; // runs when the one before it has ended
        ready.push_back(key);
    }
    wake.notify_one();
}

std::optional<fs::path> BackgroundSaves::latestTemporary(const fs::path& file) {
    const fs::path key = keyOf(file);
    std::lock_guard lock(mutex);
    const auto found = pending.find(key);
    if (found == pending.end()) return std::nullopt;
    // back() is valid because run erases a file's entry as soon as its queue is empty.
    return found->second.back().temporary;
}

std::optional<BackgroundSaves::Running> BackgroundSaves::takeReady(const fs::path& file) {
    const auto found = std::find(ready.begin(), ready.end(), file);
    if (found == ready.end()) return std::nullopt;
    ready.erase(found);
    Save& save = pending.at(file).front();
    // Only the job is moved out. The save stays at the front of pending until run pops it, so
    // waiters and latestTemporary still see it while it runs.
    return Running{file, save.ticket, std::move(save.job)};
}

void BackgroundSaves::run(Running running) {
    running.job();
    // Destroys what the job captured before the save counts as ended, and outside the lock.
    running.job = nullptr;
    bool more = false;
    {
        std::lock_guard lock(mutex);
        unfinished.erase(running.ticket);
        auto found = pending.find(running.file);
        found->second.pop_front();
        if (found->second.empty()) {
            pending.erase(found);
        } else {
            ready.push_back(running.file);
            more = true;
        }
        // A waiting job carries the ticket the next save will get. With saves 0 and 1 unfinished
        // it gets 2, as does the next save; once 0 and 1 have ended, 2 <= 2 releases it although
        // save 2 is unfinished. Tickets in the queue never decrease, so checking the front is
        // enough.
        while (!waiting.empty() && (unfinished.empty() || waiting.front().ticket <= *unfinished.begin())) {
            released.push_back(std::move(waiting.front().job));
            waiting.pop_front();
            more = true;
        }
    }
    ended.notify_all();
    if (more) wake.notify_all();
}

template <typename Matches> void BackgroundSaves::waitWhilePending(const Matches& matches) {
    std::unique_lock lock(mutex);
    for (;;) {
        // Searched afresh each round, since other threads may change the map while the lock is
        // released.
        const auto found = std::find_if(pending.begin(), pending.end(),
                                        [&](const auto& entry) { return matches(entry.first); });
        if (found == pending.end()) return;
        // A save that no writer has taken yet is run here rather than waited for behind the others.
        if (auto running = takeReady(found->first)) {
            lock.unlock();
            run(std::move(*running));
            lock.lock();
        } else {
            // The file's first save is running on another thread; its end may ready the next one,
            // which this loop can then take.
            ended.wait(lock);
        }
    }
}

void BackgroundSaves::waitForFile(const fs::path& file) {
    const fs::path key = keyOf(file);
    waitWhilePending([&](const fs::path& saved) { return saved == key; });
}

void BackgroundSaves::waitForFolder(const fs::path& folder) {
    const fs::path key = keyOf(folder);
    waitWhilePending([&](const fs::path& saved) { return saved == key || isWithin(saved, key); });
}

void BackgroundSaves::waitForAll() {
    waitWhilePending([](const fs::path&) { return true; });
}

void BackgroundSaves::afterPending(Job job) {
    {
        std::lock_guard lock(mutex);
        if (!unfinished.empty()) {
            waiting.push_back({nextTicket, std::move(job), {}});
            return;
        }
    }
    job();
}

void BackgroundSaves::work() {
    pthread_setname_np(pthread_self(), "Saves");
    for (;;) {
        Job job;
        std::optional<Running> running;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return !released.empty() || !ready.empty(); });
            if (!released.empty()) {
                job = std::move(released.front());
                released.pop_front();
            } else {
                // Passes a copy, because takeReady erases the element of ready and still uses the
                // path afterwards.
                running = takeReady(fs::path(ready.front()));
            }
        }
        if (job) job();
        if (running) run(std::move(*running));
    }
}

} // namespace platform
