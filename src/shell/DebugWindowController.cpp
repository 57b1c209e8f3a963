/*
 * Builds the debug window and fills it with snapshots of live instances, observers and windows.
 * generateReport appends a snapshot and selects it, while prev and next only move the index
 * `selected`; all three end in showReport, the one place that writes the log views, the time stamp
 * and the enabled state of the two step buttons. The layout function connects the outlets, and
 * windowDidLoad checks them before it takes the first report, so that the index points at a real
 * entry from then on.
 */
#include "shell/DebugWindowController.h"

#include "platform/core/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/ScrollView.h"
#include "shell/AppController.h"
#include "shell/InstanceReport.h"
#include "shell/SettingsValues.h"
#include "shell/SharedStyles.h"
#include "sync/dates/DateText.h"

using platform::Rect;

DebugWindowController::DebugWindowController() : WindowController(debugWindowLayoutName) {}

void DebugWindowController::windowDidLoad() {
    // Checked before the first report, because showReport uses these pointers without a null test.
    for (const auto& [name, outlet] :
         std::initializer_list<std::pair<const char*, const void*>>{{"memoryLogView", memoryLogView},
                                                                    {"observersLogView", observersLogView},
                                                                    {"splitView", splitView},
                                                                    {"leftView", leftView},
                                                                    {"rightView", rightView},
                                                                    {"timeStampField", timeStampField},
                                                                    {"prevButton", prevButton},
                                                                    {"nextButton", nextButton}})
        platform::Layouts::requireOutlet(debugWindowLayoutName, name, outlet);
    window()->setTitle("Debug Glissara");
    generateReport();
}

WindowSettingsProtocol::Settings DebugWindowController::windowSettings() const {
    return {{"leftWidth", platform::Value::fromDouble(leftView->frame().width)}};
}

void DebugWindowController::restoreSettings(const Settings& settings) {
    // Without a saved number the divider stays where the layout put it.
    if (const auto width = numberSetting(settings, "leftWidth")) splitView->setDividerPosition(*width);
}

void DebugWindowController::generateReport() {
    DebugReport report;
    report.memoryArray = memoryReport();
    // observersReport returns its own copy of the log, so the window lines added below stay in
    // this snapshot and do not reach the shared log.
    report.infoArray = observersReport();
    appendReportHeading("Windows", report.infoArray);
    for (const platform::Window* shown : platform::Application::orderedWindows())
        report.infoArray.push_back({"   \"" + shown->title() + "\"", reportLineAttributes()});
    report.timeStamp = platform::Clock::now();
    reportList.push_back(std::move(report));
    // A new report is selected whichever one was on show: with three in the list before, the index
    // becomes 3.
    selected = static_cast<int>(reportList.size()) - 1;
    showReport();
}

void DebugWindowController::showReport() {
    // Needs at least one report and an index within the list; the initial -1 would become a huge
    // position here.
    const DebugReport& report = reportList[static_cast<std::size_t>(selected)];
    memoryLogView->show(report.memoryArray);
    observersLogView->show(report.infoArray);
    timeStampField->setStringValue(dateTimeStringFromInterval(report.timeStamp));
    // With three reports, index 0 enables only Next, index 1 enables both buttons and index 2 only
    // Previous.
    prevButton->setEnabled(selected >= 1);
    nextButton->setEnabled(selected < static_cast<int>(reportList.size()) - 1);
    // Key presses then reach the controller.
    window()->makeFirstResponder(nullptr);
}

void DebugWindowController::prev() {
    // The arrow keys come here whatever the button's state, so the limit is tested again. This
    // also covers the initial index of -1.
    if (selected < 1) return;
    --selected;
    showReport();
}

void DebugWindowController::next() {
    // The cast to int matters: with an empty list the unsigned size less 1 would wrap to a huge
    // value, whereas here it gives -1 and the call returns.
    if (selected >= static_cast<int>(reportList.size()) - 1) return;
    ++selected;
    showReport();
}

void DebugWindowController::keyDown(const platform::Event& event) {
    switch (event.firstCharacter()) {
    case platform::FunctionKey::leftArrow:
        prev();
        break;
    case platform::FunctionKey::rightArrow:
        next();
        break;
    default:
        // Other keys keep the behaviour of the base class.
        WindowController::keyDown(event);
    }
}

void DebugWindowController::windowWillClose(platform::Window&) {
    memoryLogView->close();
    observersLogView->close();
    if (AppController* app = appController()) app->removeWindowController(*this, true);
}

void registerDebugWindowLayout() {
    platform::Layouts::registerLayout(debugWindowLayoutName, [](platform::WindowController& owner) {
        // The cast to a reference throws std::bad_cast if the layout is loaded for a controller of
        // another class.
        auto& controller = dynamic_cast<DebugWindowController&>(owner);
        namespace Resize = platform::Autoresizing;
        using platform::Button;
        auto window = std::make_unique<platform::Window>(Rect{140, 100, 760, 560});
        constexpr double barHeight = 44;
        // The split view takes the height above the button bar, 560 - 44 = 516 points.
        auto split = std::make_shared<platform::SplitView>(Rect{0, 0, 760, 560 - barHeight});
        split->setAutoresizingMask(Resize::flexibleWidth | Resize::flexibleHeight);
        split->setLimits(platform::SplitView::Pane::left, {DebugWindowController::leftMinimum});
        split->setLimits(platform::SplitView::Pane::right, {DebugWindowController::rightMinimum});
        split->setHoldingPane(platform::SplitView::Pane::left);

        LogView* logViews[2];
        std::shared_ptr<platform::ScrollView> panes[2];
        for (int i = 0; i < 2; ++i) {
            panes[i] = std::make_shared<platform::ScrollView>(Rect{0, 0, 377, 560 - barHeight});
            auto logView = std::make_shared<LogView>(panes[i]->bounds());
            // The plain pointer is kept because the shared one is moved into the scroll view on
            // the next line.
            logViews[i] = logView.get();
            panes[i]->setDocumentView(std::move(logView));
        }
        split->setPanes(panes[0], panes[1]);
        split->setDividerPosition(400);

        // The bar begins at 516 and its buttons 8 points lower, at 524.
        const double barY = 560 - barHeight + 8;
        auto stamp = std::make_shared<platform::Label>(Rect{12, barY + 4, 260, 22});
        auto previous = std::make_shared<Button>(Rect{460, barY, 90, 28}, "Previous", Button::Type::push);
        auto following = std::make_shared<Button>(Rect{556, barY, 90, 28}, "Next", Button::Type::push);
        auto take = std::make_shared<Button>(Rect{652, barY, 96, 28}, "Report", Button::Type::push);
        previous->setAction([&controller](Button&) { controller.prev(); });
        following->setAction([&controller](Button&) { controller.next(); });
        take->setAction([&controller](Button&) { controller.generateReport(); });
        stamp->setAutoresizingMask(Resize::flexibleTopMargin | Resize::flexibleRightMargin);
        // The buttons keep their distance from the right edge and the time stamp from the left,
        // all of them at the bottom.
        for (platform::View* view : {previous.get(), following.get(), take.get()})
            view->setAutoresizingMask(Resize::flexibleTopMargin | Resize::flexibleLeftMargin);

        // The outlets do not own their views. They are taken before `split` is moved into the
        // content view, since get() on the moved pointer would give null.
        controller.memoryLogView = logViews[0];
        controller.observersLogView = logViews[1];
        controller.splitView = split.get();
        controller.leftView = panes[0].get();
        controller.rightView = panes[1].get();
        controller.timeStampField = stamp.get();
        controller.prevButton = previous.get();
        controller.nextButton = following.get();
        platform::View& content = *window->contentView();
        content.addSubview(std::move(split));
        for (auto view :
             std::initializer_list<std::shared_ptr<platform::View>>{stamp, previous, following, take})
            content.addSubview(std::move(view));
        owner.setWindow(std::move(window));
        // These views are built in code, so the wake-up call is made by hand, once they are in the
        // window and the window has its controller.
        for (LogView* logView : logViews)
            logView->awakeFromNib();
    });
}
