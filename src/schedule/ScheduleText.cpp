#include "schedule/ScheduleText.h"

#include "shell/SharedStyles.h"

using platform::Color;
using platform::TextAttributes;

const TextAttributes& sessionLabelAttributes(bool forPrinting, bool reduced) {
    static const TextAttributes screen{platform::Font::systemFont(10), Color::labelColor(),
                                       leftParagraphStyle()};
    static const TextAttributes screenReduced{platform::Font::systemFont(9), Color::labelColor(),
                                              leftParagraphStyle()};
    static const TextAttributes paper{platform::Font::systemFont(7), Color::black(), leftParagraphStyle()};
    return forPrinting ? paper : reduced ? screenReduced : screen;
}
