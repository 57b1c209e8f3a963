/*
 * Keeps a rink's announced fields current and serves its light and dark logos from memory, disk or
 * a download. A changed logo date or size makes update empty that logo's cache, so the next
 * request goes past the in-memory check and looks at the file again. Both logos take the same path
 * through cachedLogo, which a Logo value steers to the right fields. Fields are copied or changed
 * under the owner's lock, while file reads, posts and download calls come after this code has
 * released its own hold on it.
 */
#include "sync/records/RinkInfo.h"

#include "platform/core/FileManager.h"
#include "sync/dates/TextFormat.h"
#include "sync/local/AppSupport.h"
#include "sync/local/LocalFiles.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/RinkListOwner.h"

#include <fmt/format.h>

using platform::Image;

// The fields of one of the two logos.
struct RinkInfo::Logo {
    // Pointers to members, applied with ->* to a rink or to the owner, so one Logo serves every
    // rink and holds no data of its own.
    std::optional<platform::TimeInterval> RinkInfoFields::*fileDate;
    std::int64_t RinkInfoFields::*fileSize;
    std::shared_ptr<const Image> RinkInfo::*cache;
    const char* fileSuffix;
    void (RinkListOwner::*download)(const std::shared_ptr<RinkInfo>&);

    static const Logo light;
    static const Logo dark;
};

const RinkInfo::Logo RinkInfo::Logo::light{&RinkInfoFields::logoFileDate, &RinkInfoFields::logoFileSize,
                                           &RinkInfo::cachedLogoImage, "", &RinkListOwner::downloadLogo};
const RinkInfo::Logo RinkInfo::Logo::dark{&RinkInfoFields::darkLogoFileDate,
                                          &RinkInfoFields::darkLogoFileSize, &RinkInfo::cachedDarkLogoImage,
                                          "-dark", &RinkListOwner::downloadDarkLogo};

namespace {

// Compares pointers, not pixels, so it relies on emptyImage() handing out the same object each
// time. An empty cache comes back as null too.
std::shared_ptr<const Image> shown(const std::shared_ptr<const Image>& cached) {
    return cached == Image::emptyImage() ? nullptr : cached;
}

template <typename T> bool assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

RinkInfo::RinkInfo(std::int64_t rinkID, RinkInfoFields fields)
    : RinkInfoFields(std::move(fields)), rinkID(rinkID) {}

// Without a data model nothing else writes the records.
std::unique_lock<std::recursive_mutex> RinkInfo::lockFields() const {
    RinkListOwner* owner = rinkListOwner();
    // The caller must keep the result in a named variable, because a temporary would unlock at the
    // end of its statement. Without an owner the lock has no mutex and can't be locked.
    return owner ? std::unique_lock(owner->rinkListLock()) : std::unique_lock<std::recursive_mutex>();
}

bool RinkInfo::update(const RinkInfoFields& fields) {
    bool clearedLogo = false;
    bool clearedDarkLogo = false;
    {
        const auto guard = lockFields();
        bool changed = false;
        // The |= operator evaluates its right side even when changed is already true; with || the
        // fields after the first difference would keep their old values.
        changed |= assign(name, fields.name);
        changed |= assign(street, fields.street);
        changed |= assign(city, fields.city);
        changed |= assign(state, fields.state);
        changed |= assign(zip, fields.zip);
        changed |= assign(phone, fields.phone);
        changed |= assign(timeZone, fields.timeZone);
        changed |= assign(latitude, fields.latitude);
        changed |= assign(longitude, fields.longitude);
        changed |= assign(websiteUrl, fields.websiteUrl);
        changed |= assign(serverUrl, fields.serverUrl);
        changed |= assign(dataPath, fields.dataPath);
        // Both fields of each logo are assigned whichever changed.
        bool logoChanged = assign(logoFileDate, fields.logoFileDate);
        logoChanged |= assign(logoFileSize, fields.logoFileSize);
        bool darkLogoChanged = assign(darkLogoFileDate, fields.darkLogoFileDate);
        darkLogoChanged |= assign(darkLogoFileSize, fields.darkLogoFileSize);
        // A logo change alone also counts, so it leads to the "rink info changed" post below as
        // well.
        if (!changed && !logoChanged && !darkLogoChanged) return false;
        // The download marker counts as cached too. If the date changes while a download is under
        // way, the marker is dropped and the next request can ask again.
        if (logoChanged && cachedLogoImage) {
            cachedLogoImage.reset();
            clearedLogo = true;
        }
        if (darkLogoChanged && cachedDarkLogoImage) {
            cachedDarkLogoImage.reset();
            clearedDarkLogo = true;
        }
    }
    // From here the method's own lock is released, so observers are not called under it.
    RinkListOwner* owner = rinkListOwner();
    postNotification(NotificationName::rinkInfoChanged, owner ? owner->notificationSender() : nullptr,
                     {{"rinkID", rinkID}});
    const void* noObject = nullptr;
    // Both logos use the same name and payload, so when both were cleared two equal posts go out,
    // and neither says which logo it means.
    if (clearedLogo) postNotification(NotificationName::rinkLogoChanged, noObject, {{"rinkID", rinkID}});
    if (clearedDarkLogo) postNotification(NotificationName::rinkLogoChanged, noObject, {{"rinkID", rinkID}});
    return true;
}

std::string RinkInfo::address() const {
    const auto guard = lockFields();
    // For example "1 Ice Rd", "Ames", "IA" and "50010" give "1 Ice Rd", a line break, then "Ames,
    // IA  50010" with two spaces before the zip.
    return joinNonEmpty(street, joinNonEmpty(joinNonEmpty(city, state, ", "), zip, "  "), "\n");
}

std::shared_ptr<const Image> RinkInfo::logoImage() {
    return cachedLogo(Logo::light);
}

std::shared_ptr<const Image> RinkInfo::darkLogoImage() {
    // The answer is copied out so that the lock is not held through cachedLogo, which may read a
    // file and call the owner.
    bool hasDarkLogo = false;
    {
        const auto guard = lockFields();
        hasDarkLogo = darkLogoFileSize != 0;
    }
    return hasDarkLogo ? cachedLogo(Logo::dark) : logoImage();
}

std::shared_ptr<const Image> RinkInfo::cachedLogo(const Logo& logo) {
    std::optional<platform::TimeInterval> announcedDate;
    std::int64_t announcedSize = 0;
    {
        const auto guard = lockFields();
        if (this->*logo.fileSize == 0) return nullptr;
        // A marker ends here as null, so repeated calls during a download don't ask for it again.
        if (this->*logo.cache) return shown(this->*logo.cache);
        // Date and size are copied together, so the file is compared with a matching pair although
        // the lock is released before the disk is touched.
        announcedDate = this->*logo.fileDate;
        announcedSize = this->*logo.fileSize;
    }
    // Rink 12 has its light logo in "12.png" and its dark one in "12-dark.png".
    const std::filesystem::path file =
        appSupportURL() / "logos" / fmt::format("{}{}.png", rinkID, logo.fileSuffix);
    // Without an announced date the file is not even looked at, and the logo is requested instead.
    if (announcedDate && fileMatches(*announcedDate, announcedSize, file)) {
        const auto bytes = platform::FileManager::readFile(file);
        auto image = bytes ? std::make_shared<const Image>(*bytes) : nullptr;
        // A file that is no image leaves the cache empty, to be tried again next time.
        if (!image || !image->isValid()) return nullptr;
        const auto guard = lockFields();
        // The cache may have been filled while the file was being read. What is there stays, and
        // if it is the marker the answer is still none.
        if (!(this->*logo.cache)) this->*logo.cache = std::move(image);
        return shown(this->*logo.cache);
    }
    RinkListOwner* owner = rinkListOwner();
    // Leaving before the marker is set lets a later call ask again once an owner is registered.
    if (!owner) return nullptr;
    {
        // The marker goes in first, so that a download finishing at once is not overwritten.
        const auto guard = lockFields();
        // Checked again because the lock was released in between; a logo stored meanwhile must not
        // be replaced by the marker.
        if (this->*logo.cache) return shown(this->*logo.cache);
        this->*logo.cache = Image::emptyImage();
    }
    (owner->*logo.download)(shared_from_this());
    return nullptr;
}
