/*
 * Keeps text as a list of runs and splits it into paragraphs on demand. Text enters through
 * append, which drops empty pieces, so empty() needs to look only at the list.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>
#include <string_view>

namespace platform {

AttributedString::AttributedString(std::string text, TextAttributes attributes) {
    append(std::move(text), std::move(attributes));
}

void AttributedString::append(std::string text, TextAttributes attributes, std::string link) {
    if (!text.empty()) textRuns.push_back({std::move(text), std::move(attributes), std::move(link)});
}

void AttributedString::append(const AttributedString& other) {
    textRuns.insert(textRuns.end(), other.textRuns.begin(), other.textRuns.end());
}

std::string AttributedString::string() const {
    std::string result;
    for (const Run& run : textRuns)
        result += run.text;
    return result;
}

// Line feeds separate paragraphs, so a trailing one leaves an empty paragraph: "a\n" as the only
// run gives "a" and an empty one. If a run "b" follows, the second paragraph starts there and
// takes the attributes of "b".
std::vector<AttributedString::Paragraph> AttributedString::paragraphs() const {
    std::vector<Paragraph> result;
    bool startsParagraph = true;
    for (const Run& run : textRuns) {
        // Compares addresses, which works because the loop takes each run by reference.
        const bool lastRun = &run == &textRuns.back();
        std::string_view rest = run.text;
        for (bool more = true; more;) {
            const std::size_t feed = rest.find('\n');
            more = feed != std::string_view::npos;
            const std::string_view piece = rest.substr(0, feed);
            // A paragraph starts in the run of its first character, or ends empty in its last.
            if (startsParagraph && (!piece.empty() || more || lastRun)) {
                result.push_back({{}, run.attributes});
                startsParagraph = false;
            }
            // A paragraph that spans several runs collects one piece from each, with that run's
            // own attributes and link.
            if (!piece.empty()) result.back().runs.push_back({std::string(piece), run.attributes, run.link});
            if (more) {
                rest.remove_prefix(feed + 1);
                startsParagraph = true;
            }
        }
    }
    return result;
}

// Runs are compared pairwise and their number must match, so "ab" in one run differs from "a" and
// "b" in two, although string() is the same for both.
bool AttributedString::operator==(const AttributedString& other) const {
    return std::equal(textRuns.begin(), textRuns.end(), other.textRuns.begin(), other.textRuns.end(),
                      [](const Run& a, const Run& b) {
                          return a.text == b.text && a.link == b.link &&
                                 a.attributes.font == b.attributes.font &&
                                 a.attributes.foregroundColor == b.attributes.foregroundColor &&
                                 a.attributes.paragraphStyle == b.attributes.paragraphStyle;
                      });
}

} // namespace platform
