#include "media/ImageStatusText.h"

#include "platform/core/HttpStatusText.h"

#include <fmt/format.h>

std::string imageStatusText(const std::optional<DownloadStatus>& status) {
    if (!status) return "No Image";
    switch (status->state) {
    case DownloadStatus::State::idle:
        return "No Image";
    case DownloadStatus::State::requested:
        return "Download in progress...";
    case DownloadStatus::State::invalidData:
        return "Not a valid image";
    case DownloadStatus::State::noResponse:
        return "Download Failed\n" + status->failureText;
    case DownloadStatus::State::invalidResponse:
        return fmt::format("Download Error\n{}\n{}", status->httpStatus,
                           platform::localizedStringForStatusCode(int(status->httpStatus)));
    }
    return "No Image";
}
