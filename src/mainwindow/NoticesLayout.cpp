/*
 * Stacks notices into vertical bands and maps a y position back to its band. Band heights come
 * from measuring each text with the attributes that NoticesView draws with, so the margins and
 * gaps here have to match that drawing. The offsets hold one entry more than there are notices,
 * and the band search relies on that closing entry.
 */
#include "mainwindow/NoticesLayout.h"

#include "platform/ui/TextLayout.h"
#include "shell/SharedStyles.h"
#include "sync/dates/DateText.h"
#include "sync/records/Notice.h"

using platform::TextAttributes;

const TextAttributes& noticeSummaryAttributes() {
    // Built on the first call and kept from then on, so the returned reference stays valid between
    // calls.
    static const TextAttributes attributes{platform::Font::boldSystemFont(14), platform::Color::labelColor(),
                                           leftParagraphStyle()};
    return attributes;
}

const TextAttributes& noticeDetailAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(12), platform::Color::labelColor(),
                                           leftSpacing6ParagraphStyle()};
    return attributes;
}

const TextAttributes& noticeDateAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(9),
                                           platform::Color::secondaryLabelColor(), rightParagraphStyle()};
    return attributes;
}

std::string noticeDateLine(DayCode date) {
    return date == 0 ? "Posted " : "Posted " + shortDateText(date);
}

namespace {

double measuredHeight(const std::string& text, double width, const TextAttributes& attributes) {
    return platform::TextLayout::boundingRectWithSize(text, {width, 0}, attributes,
                                                      platform::usesLineFragmentOrigin)
        .height;
}

} // namespace

std::vector<double> noticeBandOffsets(const std::vector<std::shared_ptr<const Notice>>& notices,
                                      double textWidth) {
    std::vector<double> offsets;
    double y = 0;
    for (const auto& notice : notices) {
        offsets.push_back(y);
        y += 10;
        if (!notice->summary.empty())
            y += measuredHeight(notice->summary, textWidth, noticeSummaryAttributes()) + 6;
        if (!notice->detail.empty())
            y += measuredHeight(notice->detail, textWidth, noticeDetailAttributes()) + 6;
        y += measuredHeight(noticeDateLine(notice->date), textWidth, noticeDateAttributes()) + 10;
    }
    // Without notices this is the only entry, 0, so callers can read back() of any result.
    offsets.push_back(y);
    return offsets;
}

std::optional<std::size_t> noticeBandAt(const std::vector<double>& offsets, double y) {
    if (offsets.size() < 2) return std::nullopt;
    std::ptrdiff_t low = 0;
    // Signed, because high becomes -1 when y lies above the first band.
    std::ptrdiff_t high = std::ptrdiff_t(offsets.size()) - 2;
    while (low <= high) {
        const std::ptrdiff_t middle = (low + high) / 2;
        if (y < offsets[std::size_t(middle)]) {
            high = middle - 1;
        } else {
            low = middle + 1;
            // A y on a shared edge goes to whichever of the two bands is probed first: with
            // offsets 0, 54, 100 and y 54 the search starts at band 0 and returns it.
            if (y <= offsets[std::size_t(middle) + 1]) return std::size_t(middle);
        }
    }
    return std::nullopt;
}
