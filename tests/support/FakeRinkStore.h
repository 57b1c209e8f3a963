/*
 * Replaces the rink store with one that loads nothing: each request method only appends a Request
 * for the test to compare, and drops the object it was asked for. The other overrides hand back
 * public members, which a test can set directly.
 */
#pragma once

#include "sync/records/RinkStore.h"

#include <functional>
#include <string>
#include <vector>

namespace support {

// A rink store for the records' tests: a fixed folder and week range, and a list of what the
// records asked for.
class FakeRinkStore final : public RinkStore {
public:
    struct Request {
        std::string kind; // "photo", "thumbnail", "document" or "weekly"
        std::string fileName;
        // Stays 0 for "document" and "weekly", whose requests carry no version.
        int version = 0;
        bool operator==(const Request&) const = default;
    };

    explicit FakeRinkStore(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::filesystem::path rinkSupportFolderURL() const override { return folder; }
    DayCode firstWeek() const override { return first; }
    DayCode lastWeek() const override { return last; }
    void readSchedulesFile(Venue& venue) override {
        // Counted before the hook runs, so the hook sees its own read included; without a hook the
        // venue is left as it was.
        ++schedulesFileReads;
        if (onReadSchedulesFile) onReadSchedulesFile(venue);
    }
    void requestPhotoImage(const std::shared_ptr<Photo>&, const std::string& fileName, int version) override {
        requests.push_back({"photo", fileName, version});
    }
    void requestDocumentThumbnail(const std::shared_ptr<Doc>&, const std::string& fileName,
                                  int version) override {
        requests.push_back({"thumbnail", fileName, version});
    }
    void requestDocument(const std::shared_ptr<Doc>&, const std::string& fileName) override {
        requests.push_back({"document", fileName, 0});
    }
    void requestWeeklySchedule(const std::shared_ptr<WeeklySchedule>&, const std::string& fileName) override {
        requests.push_back({"weekly", fileName, 0});
    }
    std::recursive_mutex& storeLock() const override { return lock; }
    std::shared_ptr<const void> notificationSender() const override { return sender; }

    std::filesystem::path folder;
    DayCode first = 0;
    DayCode last = 0xFFFFFFFF;
    int schedulesFileReads = 0;
    std::function<void(Venue&)> onReadSchedulesFile;
    std::vector<Request> requests;
    // Allocated for each store, so two stores have different sender pointers.
    std::shared_ptr<int> sender = std::make_shared<int>(0);
    // Mutable because storeLock() is const but hands out a reference that callers lock.
    mutable std::recursive_mutex lock;
};

} // namespace support
