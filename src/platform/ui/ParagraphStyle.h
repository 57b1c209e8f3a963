#pragma once

#include <vector>

namespace platform {

enum class TextAlignment { left, right, center };

// How a paragraph that is wider than its rectangle is broken: wrapped into
// lines, or kept on one line that is clipped or truncated with an ellipsis.
enum class LineBreakMode {
    wordWrapping,
    charWrapping,
    clipping,
    truncatingHead,
    truncatingTail,
    truncatingMiddle
};

// A tab stop: where the text after a tab character starts (left), ends
// (right) or is centred, in points from the start of the line.
struct TextTab {
    TextAlignment alignment = TextAlignment::left;
    double location = 0;
};

// Paragraph attributes of drawn text. Styles are shared: text attributes
// hold them by pointer, so a change reaches every text that uses the style.
struct ParagraphStyle {
    // Points between the tab stops that follow the paragraph's own.
    static constexpr double defaultTabInterval = 28;

    TextAlignment alignment = TextAlignment::left;
    // Extra space between one paragraph and the next, in points.
    double paragraphSpacing = 0;
    LineBreakMode lineBreakMode = LineBreakMode::wordWrapping;
    // In order of location; tabs past the last stop go to every default interval.
    std::vector<TextTab> tabStops;
};

} // namespace platform
