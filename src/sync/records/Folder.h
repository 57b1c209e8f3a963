#pragma once

#include "platform/core/InstanceCounted.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RinkStore;

// A folder of a rink's documents. Its fields are guarded by the store's lock.
class Folder final : platform::InstanceCounted<Folder> {
public:
    Folder(std::weak_ptr<RinkStore> rinkData, std::int64_t folderID, std::string title, std::string descr,
           std::vector<std::int64_t> docList)
        : rinkData(std::move(rinkData)), folderID(folderID), title(std::move(title)), descr(std::move(descr)),
          docList(std::move(docList)) {}

    const std::weak_ptr<RinkStore> rinkData; // the owning store, not owned
    const std::int64_t folderID;
    std::string title;
    std::string descr;
    std::vector<std::int64_t> docList; // document IDs in folder order
};
