#pragma once

#include "platform/core/InstanceCounted.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RinkStore;

// An album of a rink's photos. Its fields are guarded by the store's lock.
class PhotoAlbum final : platform::InstanceCounted<PhotoAlbum> {
public:
    PhotoAlbum(std::int64_t albumID, std::string title, std::string descr, std::vector<std::int64_t> photoIDs,
               std::weak_ptr<RinkStore> rinkData)
        : albumID(albumID), title(std::move(title)), descr(std::move(descr)), photoIDs(std::move(photoIDs)),
          rinkData(std::move(rinkData)) {}

    const std::int64_t albumID;
    std::string title;
    std::string descr;
    std::vector<std::int64_t> photoIDs;      // in album order
    const std::weak_ptr<RinkStore> rinkData; // the owning store, not owned
};
