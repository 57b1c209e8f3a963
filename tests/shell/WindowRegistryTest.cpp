/*
 * Exercises the app controller's register of window controllers: which settings and frame a window
 * gets when its controller is added, what is stored under the class's name when it closes, and
 * when a default window is shown. Tests open controllers through the fixture, change the frame,
 * the zoom or the saveFrame and allowClose flags, close them, and then read the register or the
 * stored settings. The order of opening and closing matters: a window opened beside another of its
 * class takes the open one's settings, while one opened after a close takes the stored ones.
 */
#include "RegistryFixture.h"

#include "platform/core/NotificationCenter.h"

#include <fmt/format.h>

using platform::Rect;
using platform::Value;

namespace {

// Gives x, y, width and height separated by spaces, the form in which other tests write a stored
// frame by hand, such as "200 150 320 240".
std::string frameText(const Rect& r) {
    return fmt::format("{} {} {} {}", r.x, r.y, r.width, r.height);
}

// Answers null both when there are no settings and when they hold no "frame", so dereferencing the
// result needs both to be present.
const std::string* storedFrame(const LWAppController::Settings* settings) {
    if (!settings) return nullptr;
    const auto found = settings->find("frame");
    return found == settings->end() ? nullptr : found->second.asString();
}

using WindowRegistryTest = RegistryFixture;

} // namespace

TEST_F(WindowRegistryTest, TheFirstWindowOfAClassGetsItsDefaultsAndTheLayoutFrame) {
    const auto note = open();
    EXPECT_EQ(note->defaults, 1);
    // Nothing is stored for the class yet, so the defaults are applied once and no restore takes
    // place.
    EXPECT_EQ(note->restores, 0);
    EXPECT_EQ(note->window()->frame(), noteLayoutFrame);
    EXPECT_EQ(app.windowControllers().size(), 1u);
}

TEST_F(WindowRegistryTest, StoredClassSettingsPlaceTheWindowUnlessTheFrameIsNotRestored) {
    const Rect storedPlace{200, 150, 320, 240};
    // Class settings are keyed by the controller's class name; the frame and the zoom of 300 sit
    // in the same dictionary.
    app.setWindowSettings(
        {{"NoteWindowController", Value::fromDictionary(settings(frameText(storedPlace), 300))}});
    struct Case {
        bool restoreFrame;
        Rect frame;
    };
    // The flag decides about the frame alone: the zoom of 300 is expected in both rounds.
    for (const Case& c : {Case{true, storedPlace}, Case{false, noteLayoutFrame}}) {
        SCOPED_TRACE(c.restoreFrame);
        auto note = std::make_shared<NoteWindowController>(app);
        app.addWindowController(note, std::nullopt, c.restoreFrame);
        EXPECT_EQ(note->window()->frame(), c.frame);
        EXPECT_EQ(note->zoom, 300);
        EXPECT_EQ(note->defaults, 0);
        // Keeps the close from storing this window's frame, so the next round starts from the
        // frame stored above.
        note->saveFrame = false;
        note->close();
    }
}

TEST_F(WindowRegistryTest, GivenSettingsAreAppliedWithTheirFrameOnlyWhenAsked) {
    const Rect given{220, 110, 280, 180};
    for (const bool restoreFrame : {true, false}) {
        SCOPED_TRACE(restoreFrame);
        const auto note = open(settings(frameText(given), 42), restoreFrame);
        EXPECT_EQ(note->window()->frame(), restoreFrame ? given : noteLayoutFrame);
        EXPECT_EQ(note->zoom, 42);
        EXPECT_EQ(note->restores, 1);
        // The first round's close leaves its frame stored for the class. The second round still
        // expects the layout frame, so with the flag off neither the given frame nor the stored
        // one may be used.
        note->close();
    }
}

TEST_F(WindowRegistryTest, ASecondWindowOfTheSameClassCascadesAndTakesTheOpenOnesSettings) {
    // These stored values differ from what the second window must get: it has to take the zoom of
    // 150 from the open window, not the 300 stored here.
    app.setWindowSettings(
        {{"NoteWindowController", Value::fromDictionary(settings("400 300 200 100", 300))}});
    const auto first = open();
    first->zoom = 150;
    // A window of another class, opened in between and put far from the first, shows that the
    // cascade starts from the window of the same class and not from the latest one.
    const auto other = open<PlainWindowController>();
    other->window()->setFrame({10, 10, 100, 100});
    const auto second = open();

    // Only the origin moves, by one cascadeStep on each axis; the size is the first window's.
    const Rect firstFrame = first->window()->frame();
    const Rect expected{firstFrame.x + platform::Window::cascadeStep,
                        firstFrame.y + platform::Window::cascadeStep, firstFrame.width, firstFrame.height};
    EXPECT_EQ(second->window()->frame(), expected);
    EXPECT_EQ(second->zoom, 150);
    EXPECT_EQ(second->defaults, 0);
}

TEST_F(WindowRegistryTest, ClosingStoresTheFrameForTheNextWindowOfTheClass) {
    const auto note = open();
    const Rect moved{260, 140, 330, 210};
    note->window()->setFrame(moved);
    note->zoom = 125;
    note->close();
    EXPECT_TRUE(app.windowControllers().empty());
    ASSERT_NE(stored("NoteWindowController"), nullptr);
    // The test still owns the controller, so its window can be read after the close has taken it
    // out of the register.
    EXPECT_EQ(*storedFrame(stored("NoteWindowController")), note->window()->stringWithSavedFrame());

    const auto next = open();
    EXPECT_EQ(next->window()->frame(), moved);
    EXPECT_EQ(next->zoom, 125);
}

TEST_F(WindowRegistryTest, ClosingWithoutSavingTheFrameKeepsTheStoredOne) {
    app.setWindowSettings({{"NoteWindowController", Value::fromDictionary(settings("200 150 320 240", 1))}});
    const auto note = open();
    note->window()->setFrame({20, 30, 300, 200});
    note->zoom = 77;
    note->saveFrame = false;
    note->close();
    // The stored frame survives while the zoom goes from 1 to 77: saveFrame holds back the frame
    // only, not the other settings.
    EXPECT_EQ(*storedFrame(stored("NoteWindowController")), "200 150 320 240");
    EXPECT_EQ(intSetting(*stored("NoteWindowController"), "zoom"), 77);
}

TEST_F(WindowRegistryTest, AControllerWithoutSettingsStoresItsFrameOrNothing) {
    for (const bool saveFrame : {true, false}) {
        SCOPED_TRACE(saveFrame);
        const auto plain = open<PlainWindowController>();
        EXPECT_EQ(app.currentWindowSettings(*plain),
                  (LWAppController::Settings{
                      {"frame", Value::fromString(plain->window()->stringWithSavedFrame())}}));
        plain->saveFrame = saveFrame;
        plain->close();
        // The first round leaves a frame stored, and the second expects an empty entry rather than
        // that old frame. The entry itself must exist in both rounds, since it is dereferenced
        // here.
        EXPECT_EQ(stored("PlainWindowController")->size(), saveFrame ? 1u : 0u);
    }
}

TEST_F(WindowRegistryTest, CurrentSettingsAreTheControllersWithTheWindowFrame) {
    const auto note = open();
    note->zoom = 90;
    EXPECT_EQ(app.currentWindowSettings(*note),
              (LWAppController::Settings{{"frame", Value::fromString(note->window()->stringWithSavedFrame())},
                                         {"zoom", Value::fromInt64(90)}}));
}

TEST_F(WindowRegistryTest, ClosingTheLastWindowBringsTheDefaultWindowUnlessItIsTheMainOneOrTheAppQuits) {
    struct Case {
        const char* what;
        bool mainWindow;
        bool terminating;
        int shown;
    };
    const Case cases[] = {
        {"another window", false, false, 1},
        {"the main window", true, false, 0},
        {"during quit", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder and registry, so no settings or windows carry over from
        // the case before.
        support::TemporaryFolder other;
        RecordingAppController registry(other.path());
        std::shared_ptr<NoteWindowController> last;
        if (c.mainWindow)
            last = std::make_shared<MainNoteController>(registry);
        else
            last = std::make_shared<NoteWindowController>(registry);
        registry.addWindowController(last, std::nullopt, true);
        last->showWindow();
        // Quitting has to close the window by itself. Both ways leave the register empty, so the
        // only difference left to check is whether the default window was shown.
        if (c.terminating)
            registry.applicationWillTerminate();
        else
            last->close();
        EXPECT_EQ(registry.defaultWindowsShown, c.shown);
        EXPECT_TRUE(registry.windowControllers().empty());
    }
}

TEST_F(WindowRegistryTest, ClosingOneOfTwoWindowsBringsNothingBack) {
    const auto first = open();
    const auto second = open<PlainWindowController>();
    // The window left over is of another class, and any registered window is enough to keep the
    // default one away.
    first->close();
    EXPECT_EQ(app.defaultWindowsShown, 0);
    EXPECT_EQ(app.windowControllers().size(), 1u);
}

TEST_F(WindowRegistryTest, CloseAllWindowsAsksEveryWindowAndKeepsTheOnesThatRefuse) {
    const auto first = open();
    // The refusing window stands between two that agree, so the loop has to go on past a refusal
    // and cope with others leaving the register.
    const auto refusing = open();
    refusing->allowClose = false;
    const auto third = open<PlainWindowController>();
    app.closeAllWindows();
    ASSERT_EQ(app.windowControllers().size(), 1u);
    EXPECT_EQ(app.windowControllers().front(), refusing);
    EXPECT_TRUE(refusing->window()->isVisible());
    refusing->allowClose = true;
}

TEST_F(WindowRegistryTest, RemovingForgetsTheControllerAndItsWindowsObservers) {
    const auto note = open();
    int heard = 0;
    platform::NotificationCenter::defaultCenter().addObserver(
        note->window(), "ping", nullptr, [&](const platform::Notification&) { ++heard; });
    note->close();
    platform::NotificationCenter::defaultCenter().post("ping");
    EXPECT_EQ(heard, 0);
    // Only the test's own pointer is left, so neither the register nor an observer still holds the
    // controller.
    EXPECT_EQ(note.use_count(), 1);
}

TEST_F(WindowRegistryTest, TerminatingClosesEveryRegisteredWindowAndStoresItsSettings) {
    const auto first = open();
    const auto second = open<PlainWindowController>();
    app.applicationWillTerminate();
    EXPECT_TRUE(app.terminating());
    EXPECT_TRUE(app.windowControllers().empty());
    EXPECT_FALSE(first->window()->isVisible());
    EXPECT_FALSE(second->window()->isVisible());
    EXPECT_NE(stored("NoteWindowController"), nullptr);
    EXPECT_NE(stored("PlainWindowController"), nullptr);
}

TEST_F(WindowRegistryTest, TheDefaultWindowComesWhenTheApplicationBecomesActiveWithoutWindows) {
    app.applicationDidBecomeActive();
    EXPECT_EQ(app.defaultWindowsShown, 1);
    const auto note = open();
    app.applicationDidBecomeActive();
    // The count stays at 1 from the first activation, because a window is now registered.
    EXPECT_EQ(app.defaultWindowsShown, 1);
    // Once the quit has closed the windows, none comes back.
    app.applicationWillTerminate();
    app.applicationDidBecomeActive();
    EXPECT_EQ(app.defaultWindowsShown, 1);
}
