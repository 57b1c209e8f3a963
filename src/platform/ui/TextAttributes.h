#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"

#include <memory>

namespace platform {

// How a text is drawn: its font, colour and (shared) paragraph style.
struct TextAttributes {
    Font font = Font::systemFont(12);
    Color foregroundColor = Color::black();
    // None: the default paragraph style.
    std::shared_ptr<ParagraphStyle> paragraphStyle;
};

} // namespace platform
