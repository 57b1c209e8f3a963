/*
 * Builds the Today window in code and registers that build under todayWindowLayoutName. When the
 * layout runs for a controller, it makes the window and its content box, fills the controller's
 * view pointers from top to bottom, hands the window over and then checks each of those pointers
 * by name. Ownership of the views moves into their superviews, so the controller's pointers hold
 * only while the views stay in place. Frames are computed for a 420 by 760 area with y growing
 * downwards, and the resizing masks adapt them when that area changes.
 */
#include "schedule/TodayWindowController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "schedule/InfoView.h"
#include "schedule/TodayScheduleView.h"
#include "shell/BoxView.h"
#include "shell/ImageDisplayView.h"
#include "shell/KioskWindow.h"

using platform::Button;
using platform::Label;
using platform::Rect;
using platform::View;

namespace {

// The window's content area and its rows, in points: the clock beside the logo, the info line,
// the day, and a row for the buttons.
constexpr double contentWidth = 420;
constexpr double contentHeight = 760;
constexpr double clockHeight = 84;
constexpr double infoHeight = 60;
constexpr double buttonRowHeight = 36;
constexpr double scheduleTop = clockHeight + infoHeight;
constexpr double buttonSide = 28;

namespace Resize = platform::Autoresizing;

// The raw pointer is taken before the move, which empties view. The superview holds the view from
// then on, so a caller must not delete what it gets back.
template <typename T, typename... Args> T* add(View& superview, Args&&... args) {
    auto view = std::make_shared<T>(std::forward<Args>(args)...);
    T* added = view.get();
    superview.addSubview(std::move(view));
    return added;
}

Button* addButton(View& superview, const Rect& frame, unsigned resizing) {
    Button* button = add<Button>(superview, frame, "", Button::Type::push);
    button->setImagePosition(Button::ImagePosition::imageOnly);
    button->setAutoresizingMask(resizing);
    return button;
}

void buildClock(TodayWindowController& c, View& content) {
    c.logoView = add<ImageDisplayView>(content, Rect{8, 8, 72, 72});
    const double fieldsX = 88;
    // 420 - 88 - 28 - 16 = 288, so the fields end at x 376, 8 points short of the close button at
    // 384.
    const double fieldsWidth = contentWidth - fieldsX - buttonSide - 16;
    c.timeField = add<Label>(content, Rect{fieldsX, 6, fieldsWidth, 46});
    c.timeField->setFont(platform::Font::systemFont(36));
    c.dateField = add<Label>(content, Rect{fieldsX, 54, fieldsWidth, 24});
    c.dateField->setFont(platform::Font::systemFont(15));
    for (Label* field : {c.timeField, c.dateField}) {
        field->setAlignment(platform::TextAlignment::center);
        field->setAutoresizingMask(Resize::flexibleWidth);
    }
    // The flexible left margin holds the button at the right edge, while the two fields beside it
    // take up a change in width.
    c.closeWindowButton = addButton(content, {contentWidth - buttonSide - 8, 8, buttonSide, buttonSide},
                                    Resize::flexibleLeftMargin);
}

void buildSchedule(TodayWindowController& c, View& content) {
    c.infoView = add<InfoView>(content, Rect{0, clockHeight, contentWidth, infoHeight});
    c.infoView->setAutoresizingMask(Resize::flexibleWidth);
    // The day gets what the other rows leave: it starts at 84 + 60 = 144 and is 760 - 144 - 36 =
    // 580 points high.
    const Rect frame{0, scheduleTop, contentWidth, contentHeight - scheduleTop - buttonRowHeight};
    c.todayScheduleScrollView = add<platform::ScrollView>(content, frame);
    c.todayScheduleScrollView->setAutoresizingMask(Resize::flexibleWidth | Resize::flexibleHeight);
    // Made without add, because it goes in as the scroll view's document and not as a subview.
    // Again the pointer is kept before the move.
    auto schedule = std::make_shared<TodayScheduleView>(Rect{0, 0, frame.width, frame.height});
    c.todayScheduleView = schedule.get();
    c.todayScheduleScrollView->setDocumentView(std::move(schedule));
    // The view is built in code, so this call is made by hand, once the view is the scroll view's
    // document.
    c.todayScheduleView->awakeFromNib();

    // Centres the 28-point buttons in the 36-point row: 760 - 36 + 4 = 728. Their flexible top
    // margin then keeps them at the bottom.
    const double buttonY = contentHeight - buttonRowHeight + (buttonRowHeight - buttonSide) / 2;
    c.refreshButton = addButton(content, {8, buttonY, buttonSide, buttonSide}, Resize::flexibleTopMargin);
    c.gearButton = addButton(content, {contentWidth - buttonSide - 8, buttonY, buttonSide, buttonSide},
                             Resize::flexibleTopMargin | Resize::flexibleLeftMargin);
}

// The table holds const void* so that pointers to different view classes fit in it. A new view is
// checked only if it gets a row here.
void requireOutlets(const TodayWindowController& c) {
    const std::pair<const char*, const void*> outlets[] = {
        {"contentView", c.contentBox},
        {"logoView", c.logoView},
        {"infoView", c.infoView},
        {"timeField", c.timeField},
        {"dateField", c.dateField},
        {"todayScheduleView", c.todayScheduleView},
        {"todayScheduleScrollView", c.todayScheduleScrollView},
        {"refreshButton", c.refreshButton},
        {"gearButton", c.gearButton},
        {"closeWindowButton", c.closeWindowButton},
    };
    for (const auto& [name, outlet] : outlets)
        platform::Layouts::requireOutlet(todayWindowLayoutName, name, outlet);
}

} // namespace

void registerTodayWindowLayout() {
    platform::Layouts::registerLayout(todayWindowLayoutName, [](platform::WindowController& owner) {
        // The cast to a reference throws std::bad_cast for a controller of another class, before a
        // window is made.
        auto& c = dynamic_cast<TodayWindowController&>(owner);
        auto window = std::make_unique<KioskWindow>(Rect{120, 70, contentWidth, contentHeight});
        window->setTitle("Today");
        auto content = std::make_shared<BoxView>(Rect{0, 0, contentWidth, contentHeight});
        c.contentBox = content.get();
        buildClock(c, *content);
        buildSchedule(c, *content);
        // Built at the layout's size first: the content area, less the menu bar, then resizes it.
        window->setContentView(content);
        // Ownership passes to the controller and leaves window empty, so title and content have to
        // be set before this.
        owner.setWindow(std::move(window));
        requireOutlets(c);
    });
}
