#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TextAttributes.h"

#include <memory>

// The application's shared look: colours, paragraph styles and text attributes. The colours and
// styles hold their first values (white, default styles) until setUpAppearance, which runs once
// before any window exists; the named colours then follow the light and dark appearance by
// themselves.

// Registers the ten named colours and sets the paragraph styles and the colours. It also makes the
// current day and the weekday table of its year before other threads use them.
void setUpAppearance();

// True while the application shows the dark appearance.
bool isDarkAppearance();

// Paragraph styles, shared by reference: a change reaches every text that uses them.
const std::shared_ptr<platform::ParagraphStyle>& leftParagraphStyle();
const std::shared_ptr<platform::ParagraphStyle>& rightParagraphStyle();
const std::shared_ptr<platform::ParagraphStyle>& centeredParagraphStyle();
const std::shared_ptr<platform::ParagraphStyle>& leftSpacing6ParagraphStyle();
const std::shared_ptr<platform::ParagraphStyle>& leftSpacing3ParagraphStyle();

const platform::Color& scheduleBackgroundColor();
const platform::Color& todayBackgroundColor();
const platform::Color& pastBlendColor();
const platform::Color& blueTextColor();
const platform::Color& redTextColor();
const platform::Color& contentBackgroundColor();
const platform::Color& contentBackground2Color();
const platform::Color& contentBorderColor();
const platform::Color& inactiveSelectedContentFillColor();
const platform::Color& inactiveSelectedContentFrameColor();
const platform::Color& selectedContentColor();

const platform::Color& blackTextColor();
const platform::Color& grayTextColor();

// The system font of 16 in the secondary label colour, centred.
const platform::TextAttributes& centeredSecondaryTextAttributes();
// The debug report's headings (system font of 12) and lines ("Courier New" of 13 when installed),
// left-aligned in the label colour.
const platform::TextAttributes& reportHeadingAttributes();
const platform::TextAttributes& reportLineAttributes();
