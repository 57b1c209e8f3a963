#pragma once

#include <cstdint>
#include <memory>

class RinkInfo;

// What the rink stores need of the data model that owns them: the rink list's record of a rink
// and whether the saved state is being restored (which changes the first refresh timer).
class RinkDataOwner {
public:
    virtual ~RinkDataOwner() = default;

    // The rink's record in the rink list; none when the rink is not listed.
    virtual std::shared_ptr<RinkInfo> rinkInfoForID(std::int64_t rinkID) const = 0;
    virtual bool appIsLaunching() const = 0;
};

// The data model registers itself when it is made and clears the registration before it goes
// away; tests register a fake. Not owning.
RinkDataOwner* rinkDataOwner();
void setRinkDataOwner(RinkDataOwner* owner);
