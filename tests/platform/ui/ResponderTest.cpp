/*
 * Drives real Qt mouse, key and wheel events into a small tree of views and checks which
 * responders see them, in which order and with which coordinates. Handlers append to one shared
 * log; a handler that calls its base class lets the event travel on to the next responder, and one
 * that does not ends its journey. The later tests follow the first responder through Tab, clicks
 * and refusals, and the last one checks how a scroll view splits gestures between itself and the
 * rest of the chain.
 */
#include "platform/ui/Responder.h"
#include "platform/ui/ClipView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowController.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A copy of the event's fields, taken while the handler runs, so that a test can compare them
// after the event is gone. The same event gives one entry for each logging responder it reaches.
struct Received {
    std::string who;
    EventType type;
    Point location;
    Point locationInWindow;
    char32_t character;
    EventPhase phase;
};

using Log = std::vector<Received>;

void record(Log& log, const std::string& who, const Event& event) {
    log.push_back(
        {who, event.type, event.location, event.locationInWindow, event.firstCharacter(), event.phase});
}

// A view that logs every event it sees and keeps those of the kinds it is told to.
class Logging final : public View {
public:
    // The log is kept by reference and must outlive the view. In the initialiser, the name being
    // moved from is the parameter, not the member of the same name.
    Logging(const Rect& frame, std::string name, Log& log) : View(frame), name(std::move(name)), log(log) {}
    // While this is false the key goes on to View's handler, which hands it to the next responder;
    // setting it to true ends the key's journey here.
    bool keepsKeys = false;
    bool keepsMouseMoves = false;

    void mouseDown(const Event& e) override {
        record(log, name, e);
        // Mouse presses are passed on without a condition, so a click in the inner view is logged
        // by the outer one as well.
        View::mouseDown(e);
    }
    void mouseMoved(const Event& e) override {
        record(log, name, e);
        if (!keepsMouseMoves) View::mouseMoved(e);
    }
    void keyDown(const Event& e) override {
        record(log, name, e);
        if (!keepsKeys) View::keyDown(e);
    }
    void scrollWheel(const Event& e) override {
        record(log, name, e);
        View::scrollWheel(e);
    }

private:
    std::string name;
    Log& log;
};

// A responder outside the view tree, as a controller inserts one.
class Inserted final : public Responder {
public:
    explicit Inserted(Log& log) : log(log) {}
    // Keeps keys unless told otherwise, the reverse of the default in Logging.
    bool keepsKeys = true;
    void keyDown(const Event& e) override {
        record(log, "inserted", e);
        if (!keepsKeys) Responder::keyDown(e);
    }
    // Scrolls stop here without a condition, so nothing behind this responder in the chain sees
    // them.
    void scrollWheel(const Event& e) override { record(log, "inserted", e); }

private:
    Log& log;
};

// Stands at the end of the chain. Its handlers record and pass nothing on, so an entry from it
// shows that no earlier responder kept the event.
class Controller final : public WindowController {
public:
    explicit Controller(Log& log) : WindowController("none"), log(log) {}
    void mouseMoved(const Event& e) override { record(log, "controller", e); }
    void mouseDown(const Event& e) override { record(log, "controller", e); }
    void keyDown(const Event& e) override { record(log, "controller", e); }

private:
    Log& log;
};

// Reduces the log to the order of the receivers, which lets a test compare a whole route in one
// expectation.
std::vector<std::string> who(const Log& log) {
    std::vector<std::string> names;
    for (const Received& r : log)
        names.push_back(r.who);
    return names;
}

// A window of 300 x 200 owned by a controller, with an outer view at (20, 10)
// holding an inner one at (30, 40).
class ResponderTest : public testing::Test {
protected:
    // The controller takes ownership of the window, so window() is valid only after the first
    // line. Only the inner view is made to accept first responder status; the window is shown
    // last, once the tree is complete.
    void SetUp() override {
        controller.setWindow(std::make_unique<Window>(Rect{60, 60, 300, 200}));
        window().contentView()->addSubview(outer);
        outer->addSubview(inner);
        inner->setAcceptsFirstResponder(true);
        window().makeKeyAndOrderFront();
    }
    // Hides the window while the controller, the views and the log still exist, since the members
    // are destroyed after this call.
    void TearDown() override { window().orderOut(); }

    Window& window() { return *controller.window(); }

    // Must stay the first member: the controller and both views hold references to it, and members
    // are built in this order and destroyed in reverse.
    Log log;
    Controller controller{log};
    std::shared_ptr<Logging> outer = std::make_shared<Logging>(Rect{20, 10, 200, 150}, "outer", log);
    std::shared_ptr<Logging> inner = std::make_shared<Logging>(Rect{30, 40, 100, 80}, "inner", log);
};

TEST_F(ResponderTest, TheChainRunsFromTheViewThroughItsSuperviewsAndWindowToTheController) {
    EXPECT_EQ(inner->nextResponder(), outer.get());
    EXPECT_EQ(outer->nextResponder(), window().contentView());
    EXPECT_EQ(window().contentView()->nextResponder(), &window());
    EXPECT_EQ(window().nextResponder(), &controller);
    EXPECT_EQ(controller.nextResponder(), nullptr);

    // The point (5, 6) of the inner view is (35, 46) in the outer one after adding its origin (30,
    // 40), and (55, 56) in the window after adding (20, 10). The content view and the window also
    // lie on the route but log nothing, so three entries are expected.
    QTest::mouseClick(inner->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    ASSERT_EQ(who(log), (std::vector<std::string>{"inner", "outer", "controller"}));
    // Each view gets the point in its own coordinates; the window's stays the same.
    EXPECT_EQ(log[0].location, (Point{5, 6}));
    EXPECT_EQ(log[1].location, (Point{35, 46}));
    for (const Received& r : log)
        EXPECT_EQ(r.locationInWindow, (Point{55, 56})) << r.who;
}

TEST_F(ResponderTest, KeysThatNoViewKeepsReachTheController) {
    ASSERT_TRUE(window().makeFirstResponder(inner.get()));
    // No modifier is pressed, so the character that arrives is the lower-case letter.
    QTest::keyClick(inner->widget(), Qt::Key_A);
    EXPECT_EQ(who(log), (std::vector<std::string>{"inner", "outer", "controller"}));
    EXPECT_EQ(log.back().character, U'a');

    // With no first responder the window itself gets the keys.
    log.clear();
    window().makeFirstResponder(nullptr);
    EXPECT_EQ(window().firstResponder(), nullptr);
    // The key is sent to the window's own widget because no view has the focus. Neither view may
    // log it, and the arrow arrives as a character constant of FunctionKey.
    QTest::keyClick(window().widget(), Qt::Key_Right);
    EXPECT_EQ(who(log), (std::vector<std::string>{"controller"}));
    EXPECT_EQ(log.back().character, FunctionKey::rightArrow);

    log.clear();
    inner->keepsKeys = true;
    // The focus has to be given back to the inner view, as it was cleared above.
    window().makeFirstResponder(inner.get());
    QTest::keyClick(inner->widget(), Qt::Key_B);
    EXPECT_EQ(who(log), (std::vector<std::string>{"inner"}));
}

TEST_F(ResponderTest, AnInsertedResponderSeesWhatTheViewBeforeItPassesOn) {
    Inserted inserted(log);
    // The old link has to be read before the next line replaces it. Afterwards
    // inner->nextResponder() is the inserted responder itself, and linking it to that would make a
    // loop.
    inserted.setNextResponder(inner->nextResponder());
    inner->setNextResponder(&inserted);
    window().makeFirstResponder(inner.get());

    QTest::keyClick(inner->widget(), Qt::Key_C);
    EXPECT_EQ(who(log), (std::vector<std::string>{"inner", "inserted"}));

    log.clear();
    // Now the inserted responder passes the key to the outer view it was linked to, so the rest of
    // the original route appears behind it.
    inserted.keepsKeys = false;
    QTest::keyClick(inner->widget(), Qt::Key_C);
    EXPECT_EQ(who(log), (std::vector<std::string>{"inner", "inserted", "outer", "controller"}));
}

TEST(ResponderLinkTest, ALinkToAResponderThatWentAwayEndsTheChain) {
    auto view = std::make_shared<View>();
    auto superview = std::make_shared<View>();
    superview->addSubview(view);
    {
        // The scope destroys the inserted responder while the view is still linked to it.
        Log log;
        Inserted inserted(log);
        view->setNextResponder(&inserted);
        EXPECT_EQ(view->nextResponder(), &inserted);
    }
    // A link set by hand does not fall back to the superview when its target dies; the chain
    // simply ends. Setting the link to null removes it, and the superview is the next responder
    // again.
    EXPECT_EQ(view->nextResponder(), nullptr);
    view->setNextResponder(nullptr);
    EXPECT_EQ(view->nextResponder(), superview.get());
}

TEST_F(ResponderTest, MouseMovesTravelTheChainOnlyWhileTheWindowAcceptsThem) {
    // Moves as the window system reports them, in the window's coordinates; the inner view is at (50, 50).
    QWindow* handle = window().widget()->windowHandle();
    // The inner view covers x from 50 to 150 and y from 50 to 130 in the window, so all the moves
    // in this test land inside it and an empty log is due to the window's setting alone.
    QTest::mouseMove(handle, QPoint(60, 62));
    EXPECT_TRUE(log.empty());

    window().setAcceptsMouseMovedEvents(true);
    QTest::mouseMove(handle, QPoint(61, 62));
    ASSERT_EQ(who(log), (std::vector<std::string>{"inner", "outer", "controller"}));
    EXPECT_EQ(log[0].type, EventType::mouseMoved);
    // The window point (61, 62) less the inner view's origin (50, 50) gives (11, 12). The
    // controller's entry still carries the point in the window.
    EXPECT_EQ(log[0].location, (Point{11, 12}));
    EXPECT_EQ(log[2].locationInWindow, (Point{61, 62}));

    log.clear();
    inner->keepsMouseMoves = true;
    QTest::mouseMove(handle, QPoint(70, 62));
    EXPECT_EQ(who(log), (std::vector<std::string>{"inner"}));

    log.clear();
    window().setAcceptsMouseMovedEvents(false);
    QTest::mouseMove(handle, QPoint(80, 62));
    EXPECT_TRUE(log.empty());
}

TEST_F(ResponderTest, TheMouseLocationIsInTheWindowsCoordinates) {
    // The cursor is placed through screen coordinates, and the window must convert its position
    // back without any event being looked at.
    QCursor::setPos(window().widget()->mapToGlobal(QPoint(123, 45)));
    EXPECT_EQ(window().mouseLocationOutsideOfEventStream(), (Point{123, 45}));
}

TEST_F(ResponderTest, TabAndShiftTabFollowTheKeyViewLoopPastViewsThatCannotTakeTheFocus) {
    auto a = std::make_shared<View>(Rect{0, 0, 10, 10});
    auto b = std::make_shared<View>(Rect{10, 0, 10, 10});
    auto c = std::make_shared<View>(Rect{20, 0, 10, 10});
    auto d = std::make_shared<View>(Rect{30, 0, 10, 10});
    for (const auto& view : {a, b, c, d}) {
        view->setAcceptsFirstResponder(true);
        window().contentView()->addSubview(view);
    }
    // The loop runs a, b, c, d and back to a. Only the forward links are set; the backward ones
    // follow from them, which is why a has d before it.
    a->setNextKeyView(b.get());
    b->setNextKeyView(c.get());
    c->setNextKeyView(d.get());
    d->setNextKeyView(a.get());
    EXPECT_EQ(a->previousKeyView(), d.get());
    // Two different reasons for being skipped: b is hidden, and c does not accept first responder
    // status. Only a and d are left to take the focus.
    b->setHidden(true);
    c->setAcceptsFirstResponder(false);

    // Sends the key to whichever view has the focus now and returns the one that has it
    // afterwards, so each press continues from the result of the last. There must be a first
    // responder when it is called.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window().firstResponder()->widget(), key, modifiers);
        return window().firstResponder();
    };
    window().makeFirstResponder(a.get());
    EXPECT_EQ(press(Qt::Key_Tab), d.get());
    EXPECT_EQ(press(Qt::Key_Tab), a.get());
    // Backward movement is tried in two forms, as the separate Backtab key and as Tab with Shift.
    // From a it leads straight to d, and from d past c and b to a.
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), d.get());
    EXPECT_EQ(press(Qt::Key_Tab, Qt::ShiftModifier), a.get());

    b->setHidden(false);
    EXPECT_EQ(press(Qt::Key_Tab), b.get());
    // A view at the end of the loop keeps the focus; so does one whose loop leads only through others that
    // cannot take it.
    b->setNextKeyView(nullptr);
    EXPECT_EQ(press(Qt::Key_Tab), b.get());
    // Cutting the forward link of b has also cleared the backward link of c.
    EXPECT_EQ(c->previousKeyView(), nullptr);
    b->setNextKeyView(c.get());
    // From b the search reaches c, which cannot take the focus and leads only to itself. It has to
    // end there instead of going round for ever, and b keeps the focus.
    c->setNextKeyView(c.get());
    EXPECT_EQ(press(Qt::Key_Tab), b.get());
    // The window keeps Tab and Shift+Tab; pressing Shift alone is no key event.
    EXPECT_TRUE(log.empty());
}

TEST_F(ResponderTest, TabLeavesATextFieldForTheNextKeyView) {
    auto field = std::make_shared<TextField>(Rect{0, 0, 100, 24});
    auto next = std::make_shared<View>(Rect{0, 30, 10, 10});
    next->setAcceptsFirstResponder(true);
    window().contentView()->addSubview(field);
    window().contentView()->addSubview(next);
    field->setNextKeyView(next.get());
    next->setNextKeyView(field.get());
    ASSERT_TRUE(window().makeFirstResponder(field.get()));
    ASSERT_EQ(window().firstResponder(), field.get());

    // The key goes to the field's editor, a Qt control inside the field's view.
    QWidget* editor = window().widget()->focusWidget();
    // Makes sure the key below goes to the inner control and not to the field's own widget;
    // otherwise the test would not show that Tab gets out of the editor.
    ASSERT_NE(editor, field->widget());
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(window().firstResponder(), next.get());
    QTest::keyClick(next->widget(), Qt::Key_Tab);
    // Coming back, the first responder is the field, although it is the editor inside it that
    // takes the typing.
    EXPECT_EQ(window().firstResponder(), field.get());
}

TEST_F(ResponderTest, ViewsAreToldWhenTheyBecomeOrStopBeingTheFirstResponder) {
    std::vector<std::string> told;
    // Writes down each question the window puts to it and lets the test choose the answer to
    // giving up the focus.
    class Telling final : public View {
    public:
        Telling(const Rect& frame, std::string name, std::vector<std::string>& told)
            : View(frame), name(std::move(name)), told(told) {
            setAcceptsFirstResponder(true);
        }
        // When false, the view refuses to stop being the first responder. The request is noted
        // either way.
        bool resigns = true;
        bool becomeFirstResponder() override {
            told.push_back(name + " becomes");
            return true;
        }
        bool resignFirstResponder() override {
            told.push_back(name + " resigns");
            return resigns;
        }

    private:
        std::string name;
        std::vector<std::string>& told;
    };
    auto a = std::make_shared<Telling>(Rect{0, 0, 40, 40}, "a", told);
    auto b = std::make_shared<Telling>(Rect{50, 0, 40, 40}, "b", told);
    auto field = std::make_shared<TextField>(Rect{100, 0, 80, 24});
    // The list type is spelled out because the three pointers have different types and no common
    // one could be deduced from them.
    for (const std::shared_ptr<View>& view : std::initializer_list<std::shared_ptr<View>>{a, b, field})
        window().contentView()->addSubview(view);
    a->setNextKeyView(b.get());
    // Qt gives a widget the keyboard focus only in an active window, so the test waits for
    // activation before it moves the focus about.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window().widget()));

    ASSERT_TRUE(window().makeFirstResponder(a.get()));
    QTest::keyClick(a->widget(), Qt::Key_Tab);
    EXPECT_EQ(window().firstResponder(), b.get());
    QTest::mouseClick(a->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(window().firstResponder(), a.get());
    // Clicking into a text field's editor makes the field the first responder.
    QTest::mouseClick(field->widget()->focusProxy(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(window().firstResponder(), field.get());
    // The old view resigns before the new one becomes first responder, whether the change comes
    // from code, Tab or a click. The text field is not a Telling, so the last move shows only a
    // giving up the focus.
    EXPECT_EQ(told, (std::vector<std::string>{"a becomes", "a resigns", "b becomes", "b resigns", "a becomes",
                                              "a resigns"}));

    told.clear();
    ASSERT_TRUE(window().makeFirstResponder(b.get()));
    b->resigns = false;
    // After a refusal the call returns false and b stays. Since a is never asked to become first
    // responder, the list has no entry for it.
    EXPECT_FALSE(window().makeFirstResponder(a.get()));
    EXPECT_EQ(window().firstResponder(), b.get());
    EXPECT_EQ(told, (std::vector<std::string>{"b becomes", "b resigns"}));
}

// Sends a touchpad scroll with the given distances and phase to the widget's centre.
void swipe(QWidget* widget, QPoint delta, Qt::ScrollPhase phase) {
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    // The distance goes in as pixels and, times four, as the angle a wheel would report, so a
    // swipe of -40 also carries an angle of -160. sendEvent delivers at once, so the results can
    // be checked on return.
    QWheelEvent event(centre, widget->mapToGlobal(centre), delta, delta * 4, Qt::NoButton, Qt::NoModifier,
                      phase, false);
    QApplication::sendEvent(widget, &event);
}

TEST_F(ResponderTest, AScrollViewScrollsVerticallyAndPassesOnHorizontalSwipesWithTheirPhases) {
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 200, 100});
    auto document = std::make_shared<Logging>(Rect{0, 0, 150, 1000}, "document", log);
    scroll->setDocumentView(document);
    window().contentView()->addSubview(scroll);
    Inserted inserted(log);
    // Puts the recorder directly behind the scroll view. What it logs is what the scroll view let
    // through, and since it keeps scrolls, nothing further along is disturbed.
    inserted.setNextResponder(scroll->nextResponder());
    scroll->setNextResponder(&inserted);
    // The document logs every event before the scroll view sees it, so the entries are filtered
    // down to those that got past the scroll view.
    const auto reachedInserted = [&] {
        std::vector<EventPhase> phases;
        for (const Received& r : log)
            if (r.who == "inserted") phases.push_back(r.phase);
        return phases;
    };

    // An event without a phase is judged by itself: this vertical one is used up by the scroll
    // view, and a distance of -40 moves the bounds down by 40.
    swipe(document->widget(), {0, -40}, Qt::NoScrollPhase);
    EXPECT_EQ(scroll->contentView()->bounds().y, 40);
    EXPECT_EQ(who(log), (std::vector<std::string>{"document"}));

    // A sideways swipe goes on whole, also its events that lean up or down and its still first and last ones.
    log.clear();
    swipe(document->widget(), {0, 0}, Qt::ScrollBegin);
    swipe(document->widget(), {-30, 2}, Qt::ScrollUpdate);
    // More vertical than sideways, yet it is passed on and the bounds stay at 40, because the
    // gesture was already settled as horizontal by the event before it.
    swipe(document->widget(), {-3, 10}, Qt::ScrollUpdate);
    swipe(document->widget(), {0, 0}, Qt::ScrollEnd);
    EXPECT_EQ(scroll->contentView()->bounds().y, 40);
    EXPECT_EQ(reachedInserted(), (std::vector<EventPhase>{EventPhase::began, EventPhase::changed,
                                                          EventPhase::changed, EventPhase::ended}));

    // An upward gesture scrolls, all of it, even where it leans sideways.
    log.clear();
    swipe(document->widget(), {0, 0}, Qt::ScrollBegin);
    swipe(document->widget(), {0, -20}, Qt::ScrollUpdate);
    swipe(document->widget(), {-30, -5}, Qt::ScrollUpdate);
    swipe(document->widget(), {0, 0}, Qt::ScrollEnd);
    // From 40, the two updates add 20 and 5. The second counts although it is mostly sideways, and
    // its horizontal part is dropped.
    EXPECT_EQ(scroll->contentView()->bounds().y, 65);
    // The start has no distance, so the direction is not yet known and it is passed on. Once the
    // gesture turns out to be vertical, its updates and its end stay with the scroll view.
    EXPECT_EQ(reachedInserted(), (std::vector<EventPhase>{EventPhase::began}));

    // Momentum after the fingers lift comes without a phase of its own.
    log.clear();
    swipe(document->widget(), {-30, 0}, Qt::ScrollMomentum);
    ASSERT_EQ(reachedInserted().size(), 1u);
    EXPECT_EQ(reachedInserted().front(), EventPhase::none);
}

} // namespace
