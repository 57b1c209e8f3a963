#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {

// Attributed text that the user reads, selects and scrolls but does not edit; the text wraps at
// the view's width and a vertical scroller appears when it is taller. A click on a link opens it.
// Its colours follow the appearance of its window.
class TextView final : public View {
public:
    explicit TextView(const Rect& frame);
    ~TextView() override;

    const AttributedString& attributedText() const { return text; }
    // Replaces the whole text; the scroll position stays as far as the new text allows.
    void setAttributedText(const AttributedString& text);
    // Puts an empty selection at the end of the text, scrolls it into view and redraws at once.
    void scrollToEnd();

    void frameDidChange() override;

private:
    struct Parts;

    // Builds the shown text, its colours resolved by the view's appearance.
    void showText();

    AttributedString text;
    std::unique_ptr<Parts> parts;
};

} // namespace platform
