#pragma once

#include <memory>
#include <mutex>

class RinkInfo;

// What the rink records need of the data model that owns the rink list. Its lock guards every
// field of every RinkInfo; the records take it only around their own field accesses.
class RinkListOwner {
public:
    virtual ~RinkListOwner() = default;

    // Each fetches the rink's logo (for the light or the dark appearance) and stores it in the
    // rink's logo cache when it arrives.
    virtual void downloadLogo(const std::shared_ptr<RinkInfo>& rink) = 0;
    virtual void downloadDarkLogo(const std::shared_ptr<RinkInfo>& rink) = 0;

    virtual std::recursive_mutex& rinkListLock() const = 0;
    // The object of "rink info changed", kept alive while a post travels to the main thread.
    virtual std::shared_ptr<const void> notificationSender() const = 0;
};

// The data model registers itself when it is made and clears the registration before it goes
// away; tests register a fake. Not owning.
RinkListOwner* rinkListOwner();
void setRinkListOwner(RinkListOwner* owner);
