/*
 * Runs a top-level window on a Qt widget: its frame, content view, keyboard focus, closing and
 * look. Requested frames pass through constrainFrame to the widget, and contentAreaDidResize then
 * lays out the menu bar and content view and tells the delegate; frameDidChange handles moves made
 * from outside. Qt holds the real focus, while respondingView remembers which view was last told
 * about it, so makeFirstResponder and focusDidMove must keep the two in step. performClose asks
 * the delegate before it goes on to close.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/Popover.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowDelegate.h"
#include "platform/ui/WindowOrder.h"
#include "platform/ui/detail/ControlPalette.h"
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowMenuBar.h"
#include "platform/ui/detail/WindowWidget.h"

#include <QCursor>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

namespace platform {

namespace {
Qt::WindowFlags windowFlags(WindowStyle style) {
    return style == WindowStyle::titled ? Qt::Window : Qt::Window | Qt::FramelessWindowHint;
}

// Exactly four numbers separated by blanks; a positive, finite size.
std::optional<Rect> parseFrame(std::string_view text) {
    double values[4];
    const char* p = text.data();
    const char* end = p + text.size();
    for (double& value : values) {
        while (p < end && *p == ' ')
            ++p;
        // from_chars skips no blanks itself, hence the loop before it, and it ignores the locale,
        // so a saved frame reads the same under any language setting.
        const auto [next, error] = std::from_chars(p, end, value);
        // from_chars also accepts infinities and NaN, which are no use in a frame.
        if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
        p = next;
    }
    while (p < end && *p == ' ')
        ++p;
    if (p != end || values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return Rect(values[0], values[1], values[2], values[3]);
}

// A frame left on a display that is gone comes back to the primary one.
Rect onSomeScreen(Rect frame) {
    const std::vector<Screen> screens = Screen::screens();
    if (screens.empty()) return frame;
    // Any overlap is enough to keep the frame. Otherwise, with a primary visible frame of (0, 25,
    // 1440, 875), a frame of (3000, 100, 1600, 600) becomes (0, 25, 1440, 600).
    for (const Screen& screen : screens)
        if (screen.visibleFrame.intersects(frame)) return frame;
    const Rect& visible = screens.front().visibleFrame;
    return {visible.x, visible.y, std::min(frame.width, visible.width),
            std::min(frame.height, visible.height)};
}
} // namespace

Window::Window(const Rect& frame, WindowStyle style) : qtWidget(new WindowWidget(*this, windowFlags(style))) {
    if (style != WindowStyle::borderless)
        menuBar = std::make_unique<WindowMenuBar>(*this, style == WindowStyle::titled);
    setContentView(std::make_shared<View>());
    // Virtual calls made during construction reach Window's own versions, so a subclass's
    // constrainFrame does not apply to this first frame.
    setFrame(frame);
}

Window::~Window() {
    // Cleared first, so that nothing below can call the delegate about a window that is going
    // away.
    windowDelegate = nullptr;
    WindowOrder::remove(*this);
    // Takes the content's widget out of the window's, since Qt deletes child widgets with their
    // parent and the view may still be held elsewhere.
    setContentView(nullptr);
    qtWidget->owner = nullptr;
    qtWidget->hide();
    // The widget may be inside one of its own event handlers: let the event loop delete it.
    qtWidget->deleteLater();
}

std::string Window::title() const {
    return fromQt(qtWidget->windowTitle());
}
void Window::setTitle(const std::string& title) {
    qtWidget->setWindowTitle(toQt(title));
}

Rect Window::frame() const {
    return fromQt(QRectF(qtWidget->geometry()));
}
void Window::setFrame(const Rect& frame) {
    qtWidget->setGeometry(toQtPixels(constrainFrame(frame)));
    // A hidden widget gets its resize event only when shown; the content view follows now.
    contentAreaDidResize();
}
void Window::setFrameTopLeftPoint(Point topLeft) {
    setFrame({topLeft, frame().size()});
}

std::string Window::stringWithSavedFrame() const {
    const Rect f = frame();
    return fmt::format("{} {} {} {}", f.x, f.y, f.width, f.height);
}

bool Window::setFrameFromString(std::string_view saved) {
    const std::optional<Rect> parsed = parseFrame(saved);
    if (!parsed) return false;
    setFrame(onSomeScreen(*parsed));
    return true;
}

Point Window::cascadeTopLeftFromPoint(Point topLeft) const {
    const std::optional<Screen> screen = Screen::containing(topLeft);
    if (!screen) return {topLeft.x + cascadeStep, topLeft.y + cascadeStep};
    return cascadedTopLeft(topLeft, frame().size(), screen->visibleFrame);
}

Point Window::cascadedTopLeft(Point topLeft, Size size, const Rect& visibleFrame) {
    Point next{topLeft.x + cascadeStep, topLeft.y + cascadeStep};
    // Each axis wraps on its own: a 480 by 360 window cascaded from (940, 100) on a visible frame
    // of (0, 25, 1440, 875) would go to (964, 124), but its right edge at 1444 sticks out, so it
    // gets (0, 124).
    if (next.x < visibleFrame.x || next.x + size.width > visibleFrame.maxX()) next.x = visibleFrame.x;
    if (next.y < visibleFrame.y || next.y + size.height > visibleFrame.maxY()) next.y = visibleFrame.y;
    return next;
}

void Window::setContentView(std::shared_ptr<View> view) {
    if (content) {
        content->hostWindow = nullptr;
        content->qtWidget->setParent(nullptr);
    }
    content = std::move(view);
    if (!content) return;
    content->removeFromSuperview();
    content->hostWindow = this;
    content->qtWidget->setParent(qtWidget);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    content->qtWidget->setVisible(!content->isHidden());
    contentAreaDidResize();
}

void Window::contentAreaDidResize() {
    const double width = qtWidget->width();
    const double top = menuBar ? menuBar->height() : 0;
    if (menuBar) menuBar->setWidth(width);
    // With a menu bar 20 high in a window 360 high, the content gets y 20 and height 340; a window
    // lower than its bar gives 0, not a negative height.
    if (content) content->setFrame({0, top, width, std::max(0.0, qtWidget->height() - top)});
    // Told last, so the delegate finds the content view already laid out; replacing the content
    // view leads here too.
    if (windowDelegate) windowDelegate->windowDidResize(*this);
}

void Window::frameDidChange() {
    const Rect now = frame();
    // Setting the geometry can lead back here, so it is done only on a difference; constrainFrame
    // has to return its own result unchanged for this to settle.
    if (const Rect pinned = constrainFrame(now); pinned != now) qtWidget->setGeometry(toQtPixels(pinned));
}

void Window::setMinSize(Size size) {
    qtWidget->setMinimumSize(toQt(size).toSize());
}

void Window::setMaxSize(Size size) {
    qtWidget->setMaximumSize(toQt(size).toSize());
}

bool Window::makeFirstResponder(View* view) {
    if (view && (!view->acceptsFirstResponder() || view->window() != this)) return false;
    if (View* was = respondingView.lock().get(); view != was) {
        if (was && !was->resignFirstResponder()) return false;
        respondingView.reset();
        if (view && !view->becomeFirstResponder()) view = nullptr;
        // Recorded before the focus moves below, so that focusDidMove finds nothing new and does
        // not tell the views a second time.
        if (view) respondingView = view->weak_from_this();
    }
    // Also for the same view again: Qt may have moved the focus away meanwhile.
    if (view)
        view->widget()->setFocus(Qt::OtherFocusReason);
    else if (QWidget* focused = qtWidget->focusWidget())
        focused->clearFocus();
    return true;
}

void Window::focusDidMove() {
    View* now = firstResponder();
    View* was = respondingView.lock().get();
    if (now == was) return;
    // Updated before the views are told, so a makeFirstResponder call from one of them starts from
    // the new state.
    respondingView = now ? now->weak_from_this() : std::weak_ptr<View>();
    // The focus has moved already: the answers change nothing.
    if (was) was->resignFirstResponder();
    if (now) now->becomeFirstResponder();
}

View* Window::firstResponder() const {
    // The focus may be in a Qt control inside the view, such as a text field's editor.
    for (QWidget* focused = qtWidget->focusWidget(); focused; focused = focused->parentWidget())
        if (const auto* view = dynamic_cast<const ViewWidget*>(focused)) return view->owner;
    return nullptr;
}

namespace {
// The first view after `start` along the loop (by `step`) that takes the
// focus and is shown in the window; a loop that never comes back ends too.
View* keyViewFrom(View* start, View* (View::*step)() const, const Window& window,
                  const QWidget& windowWidget) {
    // Holds the start too, so a full round ends the search. Links from A to B, B to C and C back
    // to B end at the second visit to B.
    std::unordered_set<const View*> seen{start};
    for (View* view = (start->*step)(); view && seen.insert(view).second; view = (view->*step)())
        if (view->acceptsFirstResponder() && view->window() == &window &&
            view->widget()->isVisibleTo(&windowWidget))
            return view;
    return nullptr;
}
} // namespace

void Window::selectNextKeyView() {
    if (View* start = firstResponder())
        if (View* next = keyViewFrom(start, &View::nextKeyView, *this, *qtWidget)) makeFirstResponder(next);
}

void Window::selectPreviousKeyView() {
    if (View* start = firstResponder())
        if (View* previous = keyViewFrom(start, &View::previousKeyView, *this, *qtWidget))
            makeFirstResponder(previous);
}

void Window::keyDown(const Event& event) {
    // A shifted Tab can arrive as backTab or as tab with the shift modifier; both go backwards.
    if (event.firstCharacter() == FunctionKey::tab && !event.hasModifier(Modifier::shift))
        selectNextKeyView();
    else if (event.firstCharacter() == FunctionKey::backTab || event.firstCharacter() == FunctionKey::tab)
        selectPreviousKeyView();
    else
        Responder::keyDown(event);
}

Point Window::mouseLocationOutsideOfEventStream() const {
    return fromQt(QPointF(qtWidget->mapFromGlobal(QCursor::pos())));
}

void Window::makeKeyAndOrderFront() {
    qtWidget->show();
    qtWidget->raise();
    qtWidget->activateWindow();
    WindowOrder::orderFront(*this);
}

void Window::orderOut() {
    qtWidget->hide();
    WindowOrder::remove(*this);
}

void Window::performClose() {
    if (windowDelegate && !windowDelegate->windowShouldClose(*this)) return;
    close();
}

void Window::close() {
    // Read before the delegate runs, as the window may be hidden or gone afterwards; closing a
    // window that is not shown is not reported to the application.
    const bool wasVisible = isVisible();
    const std::weak_ptr<bool> guard = lifetime();
    if (windowDelegate) windowDelegate->windowWillClose(*this);
    // The delegate may have released the window; its destructor then took it off the screen.
    if (!guard.expired()) orderOut();
    if (wasVisible) Application::windowDidClose();
}

bool Window::isVisible() const {
    return qtWidget->isVisible();
}
bool Window::isMainWindow() const {
    return WindowOrder::mainWindow() == this;
}

void Window::setAppearance(std::optional<Appearance::Name> appearance) {
    ownAppearance = appearance;
    // Qt's controls draw by the palette, which the window's children inherit.
    qtWidget->setPalette(appearance ? controlPalette(*appearance) : QPalette());
    qtWidget->update();
    // findChildren searches all levels, so the widgets of nested views are redrawn too.
    for (QWidget* child : qtWidget->findChildren<QWidget*>())
        child->update();
    Popover::windowAppearanceDidChange(*this);
}

Appearance::Name Window::effectiveAppearance() const {
    return ownAppearance ? *ownAppearance : Appearance::current();
}

} // namespace platform
