#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace platform {

// Text that the user reads but does not edit. It wraps into lines of its width; the last line
// that fits its height ends in an ellipsis when text is left over.
class Label final : public View {
public:
    // Room left and right of the text, in points.
    static constexpr double horizontalInset = 2;

    explicit Label(const Rect& frame, const std::string& text = {});

    const std::string& stringValue() const { return text; }
    void setStringValue(const std::string& text);
    // The system font of 13 points at first.
    const Font& font() const { return textFont; }
    void setFont(const Font& font);
    // The label colour at first.
    const Color& textColor() const { return color; }
    void setTextColor(const Color& color);
    // None at first: the superview shows through.
    void setBackgroundColor(std::optional<Color> color);
    void setAlignment(TextAlignment alignment);

    // The text on one line per paragraph, with the insets.
    Size intrinsicContentSize() const;
    void sizeToFit();

    void drawRect(GraphicsContext& context, const Rect& dirtyRect) override;

private:
    std::string text;
    Font textFont = Font::systemFont(13);
    Color color = Color::labelColor();
    std::optional<Color> background;
    TextAlignment alignment = TextAlignment::left;
};

} // namespace platform
