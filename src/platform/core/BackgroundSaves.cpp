#include "platform/core/BackgroundSaves.h"

#include <pthread.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The same file under the same key, however the caller spelled its path.
fs::path keyOf(const fs::path& item) {
    return item.lexically_normal();
}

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

BackgroundSaves::BackgroundSaves() = default;

void BackgroundSaves::add(const fs::path& file, Job job) {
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
        saves.push_back({ticket, std::move(job)});
        if (saves.size() > 1) return; // runs when the one before it has ended
        ready.push_back(key);
    }
    wake.notify_one();
}

void BackgroundSaves::waitForFile(const fs::path& file) {
    const fs::path key = keyOf(file);
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return !pending.contains(key); });
}

bool BackgroundSaves::pendingWithin(const fs::path& folder) const {
    for (const auto& [file, saves] : pending)
        if (file == folder || isWithin(file, folder)) return true;
    return false;
}

void BackgroundSaves::waitForFolder(const fs::path& folder) {
    const fs::path key = keyOf(folder);
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return !pendingWithin(key); });
}

void BackgroundSaves::waitForAll() {
    std::unique_lock lock(mutex);
    const std::uint64_t last = nextTicket;
    ended.wait(lock, [&] { return unfinished.empty() || *unfinished.begin() >= last; });
}

void BackgroundSaves::work() {
    pthread_setname_np(pthread_self(), "Saves");
    for (;;) {
        fs::path file;
        Job job;
        std::uint64_t ticket = 0;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return !ready.empty(); });
            file = std::move(ready.front());
            ready.pop_front();
            Save& save = pending.at(file).front();
            ticket = save.ticket;
            job = std::move(save.job);
        }
        job();
        job = nullptr;
        bool next = false;
        {
            std::lock_guard lock(mutex);
            unfinished.erase(ticket);
            auto found = pending.find(file);
            found->second.pop_front();
            if (found->second.empty()) {
                pending.erase(found);
            } else {
                ready.push_back(file);
                next = true;
            }
        }
        ended.notify_all();
        if (next) wake.notify_one();
    }
}

} // namespace platform
