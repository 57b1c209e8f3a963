/*
 * Holds the colours, paragraph styles and text attributes that views share. setUpAppearance fills
 * them in: it sets the paragraph styles, registers each table colour with its light and dark
 * looks, and stores the results in one Colors object. The accessors hand out references to these
 * shared objects, so it should run before anything is drawn with them. The text attributes are
 * built on first use and point to the same paragraph styles.
 */
#include "shell/SharedStyles.h"

#include "platform/ui/Appearance.h"
#include "platform/ui/Font.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/dates/DayCode.h"

#include <array>

using platform::Color;
using platform::ParagraphStyle;
using platform::Rgba;
using platform::TextAlignment;
using platform::TextAttributes;

namespace {

// White is just the starting value of each field until setUpAppearance assigns the real colour.
struct Colors {
    Color scheduleBackground = Color::white();
    Color todayBackground = Color::white();
    Color pastBlend = Color::white();
    Color blueText = Color::white();
    Color redText = Color::white();
    Color contentBackground = Color::white();
    Color contentBackground2 = Color::white();
    Color contentBorder = Color::white();
    Color inactiveSelectedContentFill = Color::white();
    Color inactiveSelectedContentFrame = Color::white();
    Color selectedContent = Color::white();
};

// Created on first call, so it is ready whatever the order in which other files' statics are set
// up. Later assignments change the fields in place: a reference taken early sees the new colour, a
// copy does not.
Colors& colors() {
    static Colors shared;
    return shared;
}

struct NamedColor {
    const char* name;
    // Says which field of Colors the row fills, so that one loop can serve the whole table. A new
    // colour needs a field, a row and an accessor.
    Color Colors::*global;
    Rgba light;
    Rgba dark;
};

// A grey with equal red, green and blue: white(0.9) gives {0.9, 0.9, 0.9, 1}, and white(0, 0.35)
// is black at 35 percent opacity.
Rgba white(double level, double alpha = 1) {
    return {level, level, level, alpha};
}

// The light looks are the fixed colours of systems without a dark appearance.
const NamedColor namedColors[] = {
    {"schedule background", &Colors::scheduleBackground, white(0.9), white(0.16)},
    {"today background", &Colors::todayBackground, white(1), white(0.1)},
    {"past blend", &Colors::pastBlend, white(1, 0.35), white(0, 0.35)},
    {"blue text", &Colors::blueText, {0, 0, 0.9, 1}, {0.4, 0.62, 1, 1}},
    {"red text", &Colors::redText, {0.9, 0, 0, 1}, {1, 0.42, 0.4, 1}},
    {"content background", &Colors::contentBackground, white(0.94), white(0.2)},
    {"content background 2", &Colors::contentBackground2, white(1), white(0.14)},
    {"content border", &Colors::contentBorder, white(0.6), white(0.4)},
    {"inactive selected content fill", &Colors::inactiveSelectedContentFill, white(0.6, 0.8),
     white(0.35, 0.8)},
    {"inactive selected content frame", &Colors::inactiveSelectedContentFrame, white(0.35, 0.8),
     white(0.6, 0.8)},
};

// The values serve as indexes into the array of styles below, so a new one needs another element
// there.
enum class StyleIndex { left, right, centered, leftSpacing6, leftSpacing3 };

// The array keeps the same five objects for the whole run; callers share them, and a change to one
// shows wherever it is used.
const std::shared_ptr<ParagraphStyle>& paragraphStyle(StyleIndex index) {
    static const std::array<std::shared_ptr<ParagraphStyle>, 5> styles = {
        std::make_shared<ParagraphStyle>(), std::make_shared<ParagraphStyle>(),
        std::make_shared<ParagraphStyle>(), std::make_shared<ParagraphStyle>(),
        std::make_shared<ParagraphStyle>()};
    return styles[std::size_t(index)];
}

// Changes the existing object instead of replacing it, so text attributes that already point to it
// pick up the alignment and spacing.
void setStyle(ParagraphStyle& style, TextAlignment alignment, double spacing = 0) {
    style.alignment = alignment;
    style.paragraphSpacing = spacing;
}

TextAttributes attributes(platform::Font font, Color color, std::shared_ptr<ParagraphStyle> style) {
    return {std::move(font), std::move(color), std::move(style)};
}

} // namespace

void setUpAppearance() {
    setStyle(*leftParagraphStyle(), TextAlignment::left);
    setStyle(*rightParagraphStyle(), TextAlignment::right);
    setStyle(*centeredParagraphStyle(), TextAlignment::center);
    setStyle(*leftSpacing6ParagraphStyle(), TextAlignment::left, 6);
    setStyle(*leftSpacing3ParagraphStyle(), TextAlignment::left, 3);

    weekdayOfJanuary1(dayCodeYear(currentDay().load()));

    for (const NamedColor& named : namedColors) {
        // Registration comes first, because the lookup on the next line relies on the name being
        // known.
        Color::registerNamedColor(named.name, named.light, named.dark);
        colors().*named.global = *Color::named(named.name);
    }
    // Has no row in the table: this colour comes from the platform's own selection colour.
    colors().selectedContent = Color::selectedContentBackgroundColor();
}

bool isDarkAppearance() {
    return platform::Appearance::isDark();
}

// The pointer is const but the style behind it is not; a caller who needs a variant should copy
// the style rather than alter it for everyone.
const std::shared_ptr<ParagraphStyle>& leftParagraphStyle() {
    return paragraphStyle(StyleIndex::left);
}
const std::shared_ptr<ParagraphStyle>& rightParagraphStyle() {
    return paragraphStyle(StyleIndex::right);
}
const std::shared_ptr<ParagraphStyle>& centeredParagraphStyle() {
    return paragraphStyle(StyleIndex::centered);
}
const std::shared_ptr<ParagraphStyle>& leftSpacing6ParagraphStyle() {
    return paragraphStyle(StyleIndex::leftSpacing6);
}
const std::shared_ptr<ParagraphStyle>& leftSpacing3ParagraphStyle() {
    return paragraphStyle(StyleIndex::leftSpacing3);
}

const Color& scheduleBackgroundColor() {
    return colors().scheduleBackground;
}
const Color& todayBackgroundColor() {
    return colors().todayBackground;
}
const Color& pastBlendColor() {
    return colors().pastBlend;
}
const Color& blueTextColor() {
    return colors().blueText;
}
const Color& redTextColor() {
    return colors().redText;
}
const Color& contentBackgroundColor() {
    return colors().contentBackground;
}
const Color& contentBackground2Color() {
    return colors().contentBackground2;
}
const Color& contentBorderColor() {
    return colors().contentBorder;
}
const Color& inactiveSelectedContentFillColor() {
    return colors().inactiveSelectedContentFill;
}
const Color& inactiveSelectedContentFrameColor() {
    return colors().inactiveSelectedContentFrame;
}
const Color& selectedContentColor() {
    return colors().selectedContent;
}

// This and the grey below stand outside the table: they are made on first use, and setUpAppearance
// does not touch them.
const Color& blackTextColor() {
    static const Color color = Color::black();
    return color;
}
const Color& grayTextColor() {
    static const Color color = Color::fromWhite(0.4);
    return color;
}

// Built once, then shared by reference. The paragraph style is held by pointer, so its alignment
// is right even if these attributes were made before setUpAppearance ran.
const TextAttributes& centeredSecondaryTextAttributes() {
    static const TextAttributes shared =
        attributes(platform::Font::systemFont(16), Color::secondaryLabelColor(), centeredParagraphStyle());
    return shared;
}

const TextAttributes& reportHeadingAttributes() {
    static const TextAttributes shared =
        attributes(platform::Font::systemFont(12), Color::labelColor(), leftParagraphStyle());
    return shared;
}

const TextAttributes& reportLineAttributes() {
    // If the named font can't be found, the system font of the same size, 13, takes its place, so
    // the report still gets its lines.
    static const TextAttributes shared =
        attributes(platform::Font::named("Courier New", 13).value_or(platform::Font::systemFont(13)),
                   Color::labelColor(), leftParagraphStyle());
    return shared;
}
