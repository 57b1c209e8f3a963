/*
 * Turns a download status into the text that stands in for an image, and draws such a text inset
 * within a one-unit frame.
 */
#include "media/ImageStatusText.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "shell/DownloadStatusText.h"

std::string imageStatusText(const std::optional<DownloadStatus>& status) {
    // A status that yields an empty text is treated like no status, so the result is never empty.
    const std::string text = status ? downloadStatusText(*status, "Not a valid image") : "";
    return text.empty() ? "No Image" : text;
}

void drawImageStatus(platform::GraphicsContext& context, const std::string& status,
                     const platform::Rect& frame, double textInset,
                     const platform::TextAttributes& attributes) {
    context.setFillColor(platform::Color::gridColor());
    context.frameRect(frame, 1);
    const double width = frame.width - 2 * textInset;
    // Measured first because centring needs the height: a 20-high text in a 100-high frame starts
    // 40 below its top.
    const double height =
        platform::TextLayout::boundingRectWithSize(status, {width, frame.height - 2 * textInset}, attributes,
                                                   platform::usesLineFragmentOrigin)
            .height;
    context.drawText(status, {frame.x + textInset, frame.y + (frame.height - height) / 2, width, height},
                     attributes, platform::usesLineFragmentOrigin | platform::truncatesLastVisibleLine);
}
