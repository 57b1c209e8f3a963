/*
 * Translates the system colours into a QPalette for Qt's own controls. The given appearance, not
 * the current one, decides the look of each colour, and the result is a snapshot: a later change
 * of appearance or of a registered colour needs a new palette.
 */
#include "platform/ui/detail/ControlPalette.h"

#include "platform/ui/Color.h"
#include "platform/ui/detail/QtConversions.h"

namespace platform {

QPalette controlPalette(Appearance::Name appearance) {
    const bool dark = appearance == Appearance::Name::dark;
    const auto resolved = [appearance](const Color& color) { return toQt(color, appearance); };
    const QColor window = resolved(Color::windowBackgroundColor());
    const QColor text = resolved(Color::textColor());
    // Qt derives the bevels' lighter and darker shades from the button colour.
    QPalette palette(dark ? QColor::fromRgbF(0.32f, 0.32f, 0.32f) : QColor::fromRgbF(0.97f, 0.97f, 0.97f),
                     window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, dark ? QColor::fromRgbF(0.12f, 0.12f, 0.12f) : QColor(Qt::white));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::PlaceholderText, resolved(Color::secondaryLabelColor()));
    palette.setColor(QPalette::Highlight, resolved(Color::selectedContentBackgroundColor()));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, resolved(Color::controlAccentColor()));
    // setColor() without a group sets the active, inactive and disabled groups alike, so the
    // dimmed text for disabled controls has to come after the calls above.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, resolved(Color::secondaryLabelColor()));
    return palette;
}

} // namespace platform
