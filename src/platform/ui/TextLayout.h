#pragma once

#include "platform/ui/Rect.h"
#include "platform/ui/TextAttributes.h"

#include <string_view>

namespace platform {

class AttributedString;
class GraphicsContext;

// Options of measuring and drawing text (combine with |).
enum TextDrawingOption : unsigned {
    // The rectangle's origin is the top-left of the text block and the text
    // wraps into lines of the rectangle's width; without it, the text does
    // not wrap and the origin is the start of its first baseline.
    usesLineFragmentOrigin = 1u << 0,
    // With the option above: only the lines that fit in the rectangle's
    // height count (at least one), and the last of them ends in an ellipsis
    // when text is left over. Without it, every line counts.
    truncatesLastVisibleLine = 1u << 1,
};
using TextDrawingOptions = unsigned;

// Lays out text, plain with one set of attributes or in attributed runs, for
// measuring and for drawing alike, so that drawn text stays inside its
// measured rectangle. A width or height of 0 or less means no limit.
class TextLayout final {
public:
    static Rect boundingRectWithSize(std::string_view text, Size size, const TextAttributes& attributes,
                                     TextDrawingOptions options);
    static void drawInRect(GraphicsContext& context, std::string_view text, const Rect& rect,
                           const TextAttributes& attributes, TextDrawingOptions options);
    // A paragraph of several runs is cut at its head or middle only by clipping.
    static Rect boundingRectWithSize(const AttributedString& text, Size size, TextDrawingOptions options);
    static void drawInRect(GraphicsContext& context, const AttributedString& text, const Rect& rect,
                           TextDrawingOptions options);
    // The size of the text's lines, unwrapped: the widest line and the lines' height.
    static Size sizeWithAttributes(std::string_view text, const TextAttributes& attributes);
    // Draws the text unwrapped with the top left of its first line at the point.
    static void drawAtPoint(GraphicsContext& context, std::string_view text, Point point,
                            const TextAttributes& attributes);
};

} // namespace platform
