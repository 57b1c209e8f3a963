/*
 * Shows an optional attributed text, measured at each drawing so that it can be centred, and
 * passes double clicks to an action if one is set.
 */
#include "schedule/InfoView.h"

#include "platform/ui/TextLayout.h"

void InfoView::setText(std::optional<platform::AttributedString> text) {
    if (text == shown) return;
    shown = std::move(text);
    setNeedsDisplay();
}

void InfoView::drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) {
    View::drawRect(context, dirtyRect);
    if (!shown) return;
    const platform::Rect bounds = this->bounds();
    const double width = bounds.width - 2 * inset;
    const double height = platform::TextLayout::boundingRectWithSize(*shown, {width, bounds.height},
                                                                     platform::usesLineFragmentOrigin)
                              .height;
    // Half the spare height goes above the text: 40 points of text in a view 100 high start at 30.
    platform::TextLayout::drawInRect(context, *shown, {inset, (bounds.height - height) / 2, width, height},
                                     platform::usesLineFragmentOrigin | platform::truncatesLastVisibleLine);
}

void InfoView::mouseDown(const platform::Event& event) {
    // Just the second click counts; a third, like any click without an action, goes to the base
    // view.
    if (doubleClickAction && event.clickCount == 2)
        doubleClickAction(*this);
    else
        View::mouseDown(event);
}
