#pragma once

#include "platform/ui/TextAttributes.h"

#include <string>
#include <vector>

namespace platform {

// Text in runs, each with its own attributes and, for a link, the URL it leads to. A paragraph
// takes its paragraph style from the run in which it starts.
class AttributedString final {
public:
    struct Run {
        std::string text;
        TextAttributes attributes;
        // Empty for text that is no link.
        std::string link;
    };

    // One paragraph: its runs without the line feed (none when it is empty) and the attributes
    // of the run it starts in.
    struct Paragraph {
        std::vector<Run> runs;
        TextAttributes attributes;
    };

    AttributedString() = default;
    AttributedString(std::string text, TextAttributes attributes);

    // Runs without text are left out.
    void append(std::string text, TextAttributes attributes, std::string link = {});
    void append(const AttributedString& other);

    const std::vector<Run>& runs() const { return textRuns; }
    // The text of every run, in order.
    std::string string() const;
    bool empty() const { return textRuns.empty(); }
    // The text split at line feeds; an empty text has no paragraph.
    std::vector<Paragraph> paragraphs() const;

    // The same text in the same runs; paragraph styles compare as the same shared style.
    bool operator==(const AttributedString& other) const;

private:
    std::vector<Run> textRuns;
};

} // namespace platform
