#pragma once

#include "platform/ui/Point.h"

#include <string>

namespace platform {

enum class EventType { mouseDown, mouseUp, mouseDragged, mouseMoved, rightMouseDown, keyDown, scrollWheel };

// Where a scroll event stands in a touchpad gesture. Wheels of a mouse have no phase.
enum class EventPhase { none, began, changed, ended };

// Modifier keys held during an event (combine with |). As in Qt, `command`
// is the shortcut key of the platform: Ctrl on Linux; `control` is Meta.
namespace Modifier {
inline constexpr unsigned shift = 1u << 0;
inline constexpr unsigned control = 1u << 1;
inline constexpr unsigned option = 1u << 2;
inline constexpr unsigned command = 1u << 3;
} // namespace Modifier

// The characters that keys without text produce.
namespace FunctionKey {
inline constexpr char32_t upArrow = 0xF700;
inline constexpr char32_t downArrow = 0xF701;
inline constexpr char32_t leftArrow = 0xF702;
inline constexpr char32_t rightArrow = 0xF703;
inline constexpr char32_t home = 0xF729;
inline constexpr char32_t end = 0xF72B;
inline constexpr char32_t pageUp = 0xF72C;
inline constexpr char32_t pageDown = 0xF72D;
inline constexpr char32_t escape = 0x1B;
inline constexpr char32_t tab = 0x09;
// Shift+Tab.
inline constexpr char32_t backTab = 0x19;
} // namespace FunctionKey

// One mouse, key or scroll event as a responder receives it.
struct Event {
    EventType type = EventType::mouseDown;
    // In the receiving view's coordinates (mouse and scroll events); each
    // view along the responder chain gets it in its own.
    Point location;
    // The same point in the window's coordinates (top-left origin, y down).
    Point locationInWindow;
    // 1 for a single click, 2 for the down and up of a double click.
    int clickCount = 0;
    unsigned modifierFlags = 0;
    // The text of a key event; arrows and other keys without text give their FunctionKey.
    std::u32string characters;
    // The keyboard's own code for the key.
    unsigned keyCode = 0;
    // Scroll distances in points; positive y moves the content down.
    double scrollingDeltaX = 0;
    double scrollingDeltaY = 0;
    // True for touchpads, which report exact distances.
    bool hasPreciseScrollingDeltas = false;
    // The touchpad gesture's phase while the fingers are down; the scrolling
    // that goes on by itself after they lift is in `momentumPhase` (changed
    // while it lasts), with `phase` none.
    EventPhase phase = EventPhase::none;
    EventPhase momentumPhase = EventPhase::none;

    char32_t firstCharacter() const { return characters.empty() ? 0 : characters.front(); }
    bool hasModifier(unsigned flag) const { return (modifierFlags & flag) != 0; }
};

} // namespace platform
