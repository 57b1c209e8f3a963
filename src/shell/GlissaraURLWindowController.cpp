/*
 * Lets the user edit the server URL in two stages. Typing goes into tmpServerURL and is only
 * judged, while the end of an edit or the Default button goes through changeURL, which sets
 * committedURL and records an undo step. Only okay passes the committed URL to the data model;
 * cancel closes without touching it. validate keeps the message and the OK button in step with
 * tmpServerURL.
 */
#include "shell/GlissaraURLWindowController.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Layouts.h"
#include "shell/AppController.h"
#include "shell/SharedStyles.h"
#include "sync/files/ServerUrl.h"
#include "sync/master/DataModel.h"

using platform::Rect;

namespace {

// The same white space at both ends that the commit drops.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // Text of nothing but spaces and tabs ends here; substr would throw std::out_of_range for
    // npos.
    if (first == std::string::npos) return {};
    // For " ab " the first kept position is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

GlissaraURLWindowController::GlissaraURLWindowController() : WindowController(glissaraURLWindowLayoutName) {}

GlissaraURLWindowController::~GlissaraURLWindowController() {
    // The observer's closure holds `this`, so it must also go when the controller is destroyed
    // without its window having closed.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::string GlissaraURLWindowController::problemWith(const std::string& url) {
    const std::string candidate = trimmed(url);
    // Blank text is tested first so that it gets its own message rather than the one for a
    // malformed URL.
    if (candidate.empty()) return blankMessage;
    return isServerURL(candidate) ? std::string() : invalidMessage;
}

void GlissaraURLWindowController::windowDidLoad() {
    platform::Layouts::requireOutlet(glissaraURLWindowLayoutName, "urlField", urlField);
    platform::Layouts::requireOutlet(glissaraURLWindowLayoutName, "messageField", messageField);
    platform::Layouts::requireOutlet(glissaraURLWindowLayoutName, "defaultButton", defaultButton);
    platform::Layouts::requireOutlet(glissaraURLWindowLayoutName, "enterButton", enterButton);
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::TextField::textDidChangeNotification, urlField,
        [this](const platform::Notification&) { controlTextDidChange(); });
    const DataModel* model = dataModel();
    // Both stages start from the same URL; without a data model that is the default one.
    committedURL = tmpServerURL =
        model ? model->glissaraServerURL() : std::string(DataModel::defaultServerURL);
    urlField->setStringValue(committedURL);
    validate();
}

void GlissaraURLWindowController::controlTextDidChange() {
    // Keeps the text as typed, without an undo step; problemWith trims its own copy.
    tmpServerURL = urlField->stringValue();
    validate();
}

void GlissaraURLWindowController::validate() {
    const std::string problem = problemWith(tmpServerURL);
    messageField->setStringValue(problem);
    messageField->setTextColor(problem.empty() ? platform::Color::secondaryLabelColor() : redTextColor());
    enterButton->setEnabled(problem.empty());
}

bool GlissaraURLWindowController::changeURL(const std::string& url) {
    if (url == committedURL) return false;
    // Registered before committedURL is overwritten, with the old value copied into the closure.
    // Undoing calls changeURL again, which registers the opposite step, and that makes redo work.
    localUndoManager.registerUndo([this, previous = committedURL] { changeURL(previous); });
    committedURL = tmpServerURL = url;
    urlField->setStringValue(url);
    validate();
    return true;
}

void GlissaraURLWindowController::editURLName(platform::TextField& sender) {
    const std::string text = trimmed(sender.stringValue());
    // An invalid text is committed as well, and okay refuses it later. The action is named only if
    // changeURL registered one; otherwise the field just loses its outer spaces.
    if (changeURL(text))
        localUndoManager.setActionName(undoActionName);
    else
        sender.setStringValue(text);
}

void GlissaraURLWindowController::setDefault() {
    if (changeURL(DataModel::defaultServerURL))
        localUndoManager.setActionName(undoActionName);
    else
        urlField->setStringValue(DataModel::defaultServerURL);
}

void GlissaraURLWindowController::okay() {
    // Ends an edit in progress, which commits it.
    window()->makeFirstResponder(nullptr);
    // Tests the committed URL, which by now includes the edit ended above. On a problem the window
    // stays open and the model is unchanged.
    if (!problemWith(committedURL).empty()) return;
    if (DataModel* model = dataModel()) model->setServerURL(committedURL);
    // The undo steps hold `this` and the session is over, so they are dropped before the window
    // closes.
    localUndoManager.removeAllActions();
    window()->performClose();
}

void GlissaraURLWindowController::cancel() {
    localUndoManager.removeAllActions();
    window()->performClose();
}

void GlissaraURLWindowController::windowWillClose(platform::Window&) {
    // Stops the text notifications before the application lets go of the controller.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (AppController* app = appController()) app->removeWindowController(*this, true);
}

void registerGlissaraURLWindowLayout() {
    platform::Layouts::registerLayout(glissaraURLWindowLayoutName, [](platform::WindowController& owner) {
        auto& controller = dynamic_cast<GlissaraURLWindowController&>(owner);
        auto window = std::make_unique<platform::Window>(Rect{200, 200, 520, 150});
        window->setTitle("Server URL");
        using platform::Button;
        auto field = std::make_shared<platform::TextField>(Rect{20, 20, 480, 26});
        // Runs at the end of an edit; changes during typing arrive through the notification that
        // windowDidLoad observes.
        field->setAction([&controller](platform::TextField& sender) { controller.editURLName(sender); });
        auto message = std::make_shared<platform::Label>(Rect{20, 52, 480, 22});
        auto reset = std::make_shared<Button>(Rect{20, 100, 120, 30}, "Default", Button::Type::push);
        reset->setAction([&controller](Button&) { controller.setDefault(); });
        auto cancel = std::make_shared<Button>(Rect{300, 100, 96, 30}, "Cancel", Button::Type::push);
        cancel->setAction([&controller](Button&) { controller.cancel(); });
        auto ok = std::make_shared<Button>(Rect{404, 100, 96, 30}, "OK", Button::Type::push);
        ok->setAction([&controller](Button&) { controller.okay(); });

        // Plain pointers for the controller; the content view shares ownership of the views and
        // keeps them alive. Cancel needs no outlet, as its state never changes here.
        controller.urlField = field.get();
        controller.messageField = message.get();
        controller.defaultButton = reset.get();
        controller.enterButton = ok.get();
        platform::View& content = *window->contentView();
        for (auto view :
             std::initializer_list<std::shared_ptr<platform::View>>{field, message, reset, cancel, ok})
            content.addSubview(std::move(view));
        owner.setWindow(std::move(window));
    });
}
