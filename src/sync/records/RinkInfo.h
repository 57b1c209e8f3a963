#pragma once

#include "platform/core/Image.h"
#include "platform/core/InstanceCounted.h"
#include "platform/core/TimeInterval.h"
#include "sync/dates/PhoneNumber.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// What the rink list announces of one rink.
struct RinkInfoFields {
    std::string name;
    std::string street;
    std::string city;
    std::string state;
    std::string zip;
    PackedPhoneNumber phone = 0;
    double latitude = 0;
    double longitude = 0;
    std::string timeZone;
    std::string websiteUrl;
    std::string serverUrl; // base URL of the rink's data server
    std::string dataPath;  // path of the rink's data files below serverUrl
    std::optional<platform::TimeInterval> logoFileDate;
    std::int64_t logoFileSize = 0; // 0: the rink has no logo
    std::optional<platform::TimeInterval> darkLogoFileDate;
    std::int64_t darkLogoFileSize = 0; // 0: no separate logo for the dark appearance
};

// One rink of the rink list, with its logos once shown. Held by std::shared_ptr; its fields are
// guarded by the lock of the rink list's owner (RinkListOwner).
class RinkInfo final : public RinkInfoFields,
                       public std::enable_shared_from_this<RinkInfo>,
                       platform::InstanceCounted<RinkInfo> {
public:
    RinkInfo(std::int64_t rinkID, RinkInfoFields fields);

    const std::int64_t rinkID;
    // Empty, the marker Image::emptyImage() while a download is asked for, or the logo.
    std::shared_ptr<const platform::Image> cachedLogoImage;
    std::shared_ptr<const platform::Image> cachedDarkLogoImage;

    // Assigns what differs; true when anything did. Posts "rink info changed" then, and
    // "rink logo changed" for each logo whose announced date or size changed while it was cached.
    bool update(const RinkInfoFields& fields);
    // Street on the first line; city, state and zip on the second.
    std::string address() const;
    // The logo from memory or the logos folder; else it is downloaded and the answer is none.
    // Main thread.
    std::shared_ptr<const platform::Image> logoImage();
    // The logo for the dark appearance, or the light one when the rink has none.
    std::shared_ptr<const platform::Image> darkLogoImage();

private:
    struct Logo;
    std::shared_ptr<const platform::Image> cachedLogo(const Logo& logo);
    std::unique_lock<std::recursive_mutex> lockFields() const;
};
