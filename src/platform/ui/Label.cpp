/*
 * Draws a text over an optional background. Setters store a value and ask for a redraw but leave
 * the frame alone; a caller that wants the frame to follow new text or a new font calls sizeToFit
 * afterwards. Measuring and drawing use the same font and horizontal inset, so they must change
 * together.
 */
#include "platform/ui/Label.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"

#include <cmath>
#include <memory>

namespace platform {

Label::Label(const Rect& frame, const std::string& text) : View(frame), text(text) {}

void Label::setStringValue(const std::string& newText) {
    if (newText == text) return;
    text = newText;
    setNeedsDisplay();
}

void Label::setFont(const Font& font) {
    textFont = font;
    setNeedsDisplay();
}

void Label::setTextColor(const Color& newColor) {
    color = newColor;
    setNeedsDisplay();
}

void Label::setBackgroundColor(std::optional<Color> newColor) {
    background = std::move(newColor);
    setNeedsDisplay();
}

void Label::setAlignment(TextAlignment newAlignment) {
    alignment = newAlignment;
    setNeedsDisplay();
}

// Rounded up so that a fraction of a point does not cost the text its room: a measured width of
// 40.2 gives 41 + 2 * 2 = 45.
Size Label::intrinsicContentSize() const {
    const Rect used =
        TextLayout::boundingRectWithSize(text, {}, {textFont, color, {}}, usesLineFragmentOrigin);
    return {std::ceil(used.width) + 2 * horizontalInset, std::ceil(used.height)};
}

void Label::sizeToFit() {
    setFrameSize(intrinsicContentSize());
}

void Label::drawRect(GraphicsContext& context, const Rect&) {
    const Rect area = bounds();
    if (background) {
        context.setFillColor(*background);
        context.fillRect(area);
    }
    // A new style for each draw, as styles are shared by pointer and a change would reach other
    // texts.
    auto style = std::make_shared<ParagraphStyle>();
    style->alignment = alignment;
    context.drawText(text, area.insetBy(horizontalInset, 0), {textFont, color, style},
                     usesLineFragmentOrigin | truncatesLastVisibleLine);
}

} // namespace platform
