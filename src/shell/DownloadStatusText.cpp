/*
 * Chooses the placeholder text by download state; only the two failure states add details from the
 * status.
 */
#include "shell/DownloadStatusText.h"

#include "platform/core/HttpStatusText.h"

#include <fmt/format.h>

std::string downloadStatusText(const DownloadStatus& status, std::string_view invalidDataText) {
    switch (status.state) {
    case DownloadStatus::State::invalidResponse:
        // A status of 404 gives three lines: the title, 404 and the platform's text for that code.
        return fmt::format("Download Error\n{}\n{}", status.httpStatus,
                           platform::localizedStringForStatusCode(int(status.httpStatus)));
    case DownloadStatus::State::noResponse:
        return "Download Failed\n" + status.failureText;
    case DownloadStatus::State::requested:
        return "Download in progress...";
    case DownloadStatus::State::invalidData:
        return std::string(invalidDataText);
    case DownloadStatus::State::idle:
        // Leads to the empty text below.
        break;
    }
    return "";
}
