#include "media/ImageStatusText.h"

#include "shell/DownloadStatusText.h"

std::string imageStatusText(const std::optional<DownloadStatus>& status) {
    const std::string text = status ? downloadStatusText(*status, "Not a valid image") : "";
    return text.empty() ? "No Image" : text;
}
