#pragma once

#include "platform/core/TimeInterval.h"
#include "publisher/Breakage.h"
#include "publisher/PublishedFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct PublishOptions {
    // Every file's date is derived from this moment; the weeks published lie around its day.
    platform::TimeInterval publicationTime = 0;
    // Fills the server URL of every rink that the description leaves without one.
    std::string serverUrl;
    std::optional<Breakage> breakage;
};

// The folder below `output` that a static HTTP server serves as the data server whose base URL
// ends in "/glissara".
std::filesystem::path serverRoot(const std::filesystem::path& output);

// Writes the complete data-server folder of a JSON description below serverRoot(output): master
// files, logos, every rink's data files, photos, previews and PDFs. Returns the manifest of every
// file written, ordered by path, or none with the reason in `error`. Needs a QGuiApplication, which
// draws the images.
std::optional<std::vector<PublishedFile>> publish(const std::filesystem::path& description,
                                                  const std::filesystem::path& output,
                                                  const PublishOptions& options, std::string* error);
