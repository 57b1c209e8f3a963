/*
 * Checks how a window controller gets its window from a layout registered under its name. Asking
 * the controller for its window runs the registered function, which builds the window, connects
 * outlets and hands the window over; windowDidLoad then verifies the outlet. The death tests cover
 * the ways this can fail, each of which ends the program with a message naming the layout.
 */
#include "platform/ui/Layouts.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowController.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace sample {

class ClockWindowController final : public WindowController {
public:
    ClockWindowController() : WindowController("Clock") {}
    // Points to a view that the window's content view keeps; the layout function fills it in.
    View* face = nullptr;
    int loads = 0;
    void windowDidLoad() override {
        // The outlet is checked here because the layout function has finished by now.
        Layouts::requireOutlet(layoutName(), "face", face);
        ++loads;
    }
};

void registerClockLayout() {
    Layouts::registerLayout("Clock", [](WindowController& owner) {
        // A cast to a reference throws std::bad_cast if a controller of another class loads this
        // layout.
        auto& controller = dynamic_cast<ClockWindowController&>(owner);
        auto window = std::make_unique<Window>(Rect{40, 40, 300, 200});
        window->setTitle("Clock");
        auto face = std::make_shared<View>(Rect{10, 10, 100, 30});
        controller.face = face.get();
        window->contentView()->addSubview(face);
        // The window is handed over last, complete with its views; the local pointer is empty
        // afterwards.
        owner.setWindow(std::move(window));
    });
}

} // namespace sample

namespace {

class LayoutsDeathTest : public testing::Test {
protected:
    // In this style the child process starts the test binary anew and does not just fork, which
    // suits a process that may have more threads.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

} // namespace

TEST(LayoutsTest, TheControllerLoadsItsWindowOnceFromTheLayout) {
    sample::registerClockLayout();
    sample::ClockWindowController controller;
    EXPECT_FALSE(controller.isWindowLoaded());
    Window* window = controller.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(controller.window(), window);
    // Two requests for the window, but one load.
    EXPECT_EQ(controller.loads, 1);
    EXPECT_EQ(window->title(), "Clock");
    EXPECT_EQ(window->delegate(), &controller);
    EXPECT_EQ(controller.face->window(), window);
    // The namespace sample is not part of the name.
    EXPECT_EQ(controller.className(), "ClockWindowController");
}

TEST_F(LayoutsDeathTest, AMissingLayoutStopsTheProgramNamingIt) {
    EXPECT_DEATH(
        {
            WindowController controller("NoSuchWindow");
            controller.window();
        },
        "Layout \"NoSuchWindow\" does not exist");
}

TEST_F(LayoutsDeathTest, AnUnconnectedOutletStopsTheProgramNamingIt) {
    EXPECT_DEATH(
        {
            Layouts::registerLayout(
                "Clock", [](WindowController& owner) { owner.setWindow(std::make_unique<Window>()); });
            sample::ClockWindowController controller;
            controller.window();
        },
        "Layout \"Clock\": outlet \"face\" is not connected");
}

TEST_F(LayoutsDeathTest, ALayoutThatMakesNoWindowStopsTheProgram) {
    EXPECT_DEATH(
        {
            Layouts::registerLayout("Empty", [](WindowController&) {});
            WindowController controller("Empty");
            controller.window();
        },
        "Layout \"Empty\" made no window");
}
