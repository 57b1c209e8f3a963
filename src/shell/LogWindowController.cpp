/*
 * Shows the messages of one log in a LogView, with their count and a button that clears the log. A
 * change of the error log leads to requestLoad, which queues one load notification addressed to
 * this controller; loadData then copies the log's messages, turns them into lines and refreshes
 * the three outlets. Clearing takes the same path: it changes the log, and the window catches up
 * through the notification. The layout function builds the views and connects the outlets, which
 * windowDidLoad requires before it uses them.
 */
#include "shell/LogWindowController.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/ScrollView.h"
#include "shell/AppController.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "sync/dates/DateText.h"
#include "sync/notifications/NotificationNames.h"

using platform::Rect;

LogWindowController::LogWindowController() : WindowController(logWindowLayoutName) {}

LogWindowController::~LogWindowController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

const platform::TextAttributes& logTextAttributes() {
    // Built at the first call; later calls return the same object, and loadData gives each line
    // its own copy.
    static const platform::TextAttributes attributes{
        platform::Font::named("Courier New", 13).value_or(platform::Font::systemFont(13)),
        platform::Color::labelColor(), leftParagraphStyle()};
    return attributes;
}

std::string LogWindowController::countText(std::size_t count) {
    if (count == 0) return "No messages";
    if (count == 1) return "1 message";
    return std::to_string(count) + " messages";
}

std::string LogWindowController::lineText(const LogMessage& message) {
    if (message.timeStamp == 0) return message.msg;
    return dateTimeStringFromInterval(message.timeStamp) + " " + message.msg;
}

void LogWindowController::windowDidLoad() {
    platform::Layouts::requireOutlet(logWindowLayoutName, "logView", logView);
    platform::Layouts::requireOutlet(logWindowLayoutName, "countField", countField);
    platform::Layouts::requireOutlet(logWindowLayoutName, "clearButton", clearButton);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Observed with this controller as the object, matching what requestLoad sends, so that a load
    // meant for another log window is not taken for its own.
    center.addObserver(this, NotificationName::loadData, this,
                       [this](const platform::Notification&) { loadData(); });
    center.addObserver(this, NotificationName::errorLogChanged, nullptr,
                       [this](const platform::Notification&) { requestLoad(); });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const platform::Notification&) { checkObservers("LogWindowController"); });
    // The count stays blank and the button disabled until the first load, which is queued here and
    // not run at once.
    countField->setStringValue("");
    clearButton->setEnabled(false);
    requestLoad();
}

void LogWindowController::requestLoad() {
    // A load is already queued and will read the log as it is by then, so further requests add
    // nothing.
    if (isAwaitingData) return;
    isAwaitingData = true;
    enqueueNotification({NotificationName::loadData, this, {}, {}});
}

void LogWindowController::loadData() {
    // Reset before the log is read, so that a change reported during the load can queue another
    // one.
    isAwaitingData = false;
    logMessages.clear();
    // Without a log the list is empty, the count reads "No messages" and the button stays
    // disabled.
    if (log) {
        if (!log->fileLoaded()) log->loadFile();
        logMessages = log->logMessages();
    }
    std::vector<Message> lines;
    lines.reserve(logMessages.size());
    for (const LogMessage& message : logMessages)
        lines.push_back({lineText(message), logTextAttributes()});
    logView->show(std::move(lines));
    countField->setStringValue(countText(logMessages.size()));
    clearButton->setEnabled(!logMessages.empty());
}

void LogWindowController::clearHistory() {
    if (!log) return;
    // Loads an unread file first, as loadData does, so that the clearing applies to a loaded log.
    if (!log->fileLoaded()) log->loadFile();
    log->clearMessages();
    log->logDidChange();
}

void LogWindowController::windowWillClose(platform::Window&) {
    logView->close();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Comes last: once the application controller is told to remove this controller, none of its
    // members is used here.
    if (AppController* app = appController()) app->removeWindowController(*this, true);
}

void registerLogWindowLayout() {
    platform::Layouts::registerLayout(logWindowLayoutName, [](platform::WindowController& owner) {
        // The cast to a reference throws std::bad_cast if the layout is loaded for an owner of
        // another class.
        auto& controller = dynamic_cast<LogWindowController&>(owner);
        auto window = std::make_unique<platform::Window>(Rect{160, 120, 640, 480});
        platform::View& content = *window->contentView();
        namespace Resize = platform::Autoresizing;

        // The list fills y 0 to 436 and takes up changes of the window's size; the count and the
        // button keep their sizes in the strip below it.
        auto scroll = std::make_shared<platform::ScrollView>(Rect{0, 0, 640, 436});
        scroll->setAutoresizingMask(Resize::flexibleWidth | Resize::flexibleHeight);
        auto logView = std::make_shared<LogView>(Rect{0, 0, 640, 436});
        auto count = std::make_shared<platform::Label>(Rect{12, 446, 300, 24});
        count->setAutoresizingMask(Resize::flexibleTopMargin | Resize::flexibleRightMargin);
        auto clear =
            std::make_shared<platform::Button>(Rect{540, 444, 88, 28}, "Clear", platform::Button::Type::push);
        clear->setAutoresizingMask(Resize::flexibleTopMargin | Resize::flexibleLeftMargin);
        clear->setAction([&controller](platform::Button&) { controller.clearHistory(); });

        // The outlets are plain pointers; the view tree owns the views through the shared pointers
        // handed over below.
        controller.logView = logView.get();
        controller.countField = count.get();
        controller.clearButton = clear.get();
        scroll->setDocumentView(logView);
        content.addSubview(scroll);
        content.addSubview(std::move(count));
        content.addSubview(std::move(clear));
        owner.setWindow(std::move(window));
        // Runs after setDocumentView, because the view looks up its superview here to observe its
        // frame and fit its size.
        logView->awakeFromNib();
    });
}
