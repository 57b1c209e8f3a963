#include "platform/core/UrlSession.h"

#include "platform/core/NetworkEngine.h"
#include "platform/core/SerialQueue.h"
#include "platform/core/Url.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform {

// What the session's transfers and queued completions share; it outlives the session while
// some of them still refer to it, and holds no completion once the session is invalidated.
class UrlSession::Core final : public std::enable_shared_from_this<Core> {
public:
    explicit Core(TimeInterval timeoutInterval) : timeoutInterval(timeoutInterval) {}

    const TimeInterval timeoutInterval;
    const std::uint64_t owner = NetworkEngine::newOwner();
    SerialQueue queue;

    // Keeps the completion until the result comes; false once invalidated.
    bool add(std::uint64_t& task, Completion completion) {
        std::lock_guard lock(mutex);
        if (invalidated) return false;
        task = ++lastTask;
        completions.emplace(task, std::move(completion));
        return true;
    }

    // Queues the completion of the task with its result.
    void deliver(std::uint64_t task, NetworkEngine::Result result) {
        queue.post([self = shared_from_this(), task, result = std::move(result)]() mutable {
            self->complete(task, std::move(result));
        });
    }

    // Marks the session invalid and hands back the completions that will never run.
    std::vector<Completion> invalidate() {
        std::lock_guard lock(mutex);
        invalidated = true;
        std::vector<Completion> dropped;
        for (auto& entry : completions)
            dropped.push_back(std::move(entry.second));
        completions.clear();
        return dropped;
    }

private:
    void complete(std::uint64_t task, NetworkEngine::Result result) {
        Completion completion;
        {
            std::lock_guard lock(mutex);
            auto found = completions.find(task);
            if (invalidated || found == completions.end()) return;
            completion = std::move(found->second);
            completions.erase(found);
        }
        // The completion may end the session, and releasing it may end its owner.
        completion(std::move(result.body), result.statusCode, std::move(result.error));
    }

    std::mutex mutex;
    bool invalidated = false;
    std::uint64_t lastTask = 0;
    std::unordered_map<std::uint64_t, Completion> completions;
};

UrlSession::UrlSession(TimeInterval timeoutInterval) : core(std::make_shared<Core>(timeoutInterval)) {}

UrlSession::~UrlSession() {
    std::vector<Completion> dropped = core->invalidate();
    NetworkEngine::shared().cancel(core->owner);
    // Waits for a running completion unless this is it; the queued results hold no completion.
    core->queue.close();
    // What the completions hold is released here, before the session is gone.
    dropped.clear();
}

void UrlSession::dataTask(const std::string& url, Completion completion) {
    std::uint64_t task = 0;
    if (!core->add(task, std::move(completion))) return;
    if (!Url::isHttpUrl(url)) {
        core->deliver(task, {std::nullopt, std::nullopt, UrlError::withCode(UrlError::badUrl)});
        return;
    }
    NetworkEngine::shared().start(core->owner, url, core->timeoutInterval,
                                  [weak = std::weak_ptr<Core>(core), task](NetworkEngine::Result result) {
                                      if (const auto alive = weak.lock())
                                          alive->deliver(task, std::move(result));
                                  });
}

void UrlSession::invalidateAndCancel() {
    auto dropped = std::make_shared<std::vector<Completion>>(core->invalidate());
    NetworkEngine::shared().cancel(core->owner);
    // Released on the session's queue, not in the caller, whom they may hold.
    core->queue.post([dropped] {});
}

} // namespace platform
