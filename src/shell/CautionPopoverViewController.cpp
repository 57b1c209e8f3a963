/*
 * Adds a text view with the error log to the refresh-status view of the base class and keeps it
 * scrolled to its end.
 */
#include "shell/CautionPopoverViewController.h"

#include "shell/SharedStyles.h"

namespace {

constexpr double logHeight = 160;

} // namespace

const platform::TextAttributes& cautionTextAttributes() {
    static const platform::TextAttributes attributes{platform::Font::systemFont(11),
                                                     platform::Color::labelColor(), leftParagraphStyle()};
    return attributes;
}

std::shared_ptr<platform::View> CautionPopoverViewController::makeView() {
    auto view = makeStatusView(logHeight);
    const platform::Rect status = view->bounds();
    // The log takes the last 160 points of the height, with 12 left free at the sides and after
    // it: a status height of 260 gives y 100 and height 148, ending at 248.
    messageView = std::make_shared<platform::TextView>(
        platform::Rect{12, status.height - logHeight, status.width - 24, logHeight - 12});
    view->addSubview(messageView);
    return view;
}

void CautionPopoverViewController::awakeFromNib() {
    RefreshStatusViewController::awakeFromNib();
    scrollToEnd();
}

void CautionPopoverViewController::showErrorLog() {
    messageView->setAttributedText(
        platform::AttributedString(dataSource->errorLog(), cautionTextAttributes()));
}

void CautionPopoverViewController::statusKept() {
    // Updating comes first, so that the scroll goes to the end of the updated text.
    update();
    scrollToEnd();
}

void CautionPopoverViewController::scrollToEnd() {
    messageView->scrollToEnd();
}
