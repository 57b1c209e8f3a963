/*
 * Keeps the open window controllers and one settings dictionary per controller class: removing a
 * controller stores its settings, and adding one reads them back unless a window of the same class
 * is there to copy from. Quitting gathers the edited documents in pending and reviews them one at
 * a time; each outcome comes back through documentReviewed, which starts the next review or
 * answers the quit. Once isTerminating is set it stays set, which stops the default window from
 * coming back while the windows close.
 */
#include "shell/LWAppController.h"

#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Trace.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "shell/OpenWindow.h"
#include "shell/SharedStyles.h"
#include "sync/local/AppSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

using platform::Application;
using platform::Value;
using platform::WindowController;

namespace {

constexpr const char* frameKey = "frame";

WindowSettingsProtocol* settingsProtocol(WindowController& controller) {
    return dynamic_cast<WindowSettingsProtocol*>(&controller);
}

const std::string* savedFrame(const LWAppController::Settings& settings) {
    const auto found = settings.find(frameKey);
    return found == settings.end() ? nullptr : found->second.asString();
}

// The front-most window on screen whose controller is of exactly the controller's class.
WindowController* frontSibling(const WindowController& controller) {
    for (platform::Window* window : Application::orderedWindows()) {
        auto* other = dynamic_cast<WindowController*>(window->delegate());
        if (other && other != &controller && typeid(*other) == typeid(controller)) return other;
    }
    return nullptr;
}

// The application is looked up when the reply runs, not when it is posted, so a reply that arrives
// after the application has gone does nothing.
void replyToTermination(bool shouldTerminate) {
    const auto reply = [shouldTerminate] {
        if (Application* application = Application::shared())
            application->replyToApplicationShouldTerminate(shouldTerminate);
    };
    if (platform::MainThread::isCurrent())
        reply();
    else
        platform::MainThread::post(reply);
}

} // namespace

LWAppController::LWAppController(std::filesystem::path appSupportFolder)
    : supportFolder(std::move(appSupportFolder)) {
    setUpAppearance();
    // Tests the member because the parameter has already been moved from.
    if (supportFolder.empty()) {
        std::fputs("The user has no folder for application data.\n", stderr);
        std::abort();
    }
    platform::trace("appSupportURL = " + supportFolder.string() + "\n");
    setAppSupportURL(supportFolder);
}

LWAppController::~LWAppController() = default;

void LWAppController::applicationDidFinishLaunching() {
    launched = true;
}

platform::ApplicationDelegate::TerminateReply LWAppController::applicationShouldTerminate() {
    platform::trace("LWAppController applicationShouldTerminate\n");
    if (!launched) return TerminateReply::now;
    // Built afresh for each quit, since choosing "Cancel Quit" below leaves the list filled.
    pending.clear();
    std::copy_if(documents.begin(), documents.end(), std::back_inserter(pending),
                 [](const auto& document) { return document->isEdited(); });
    if (pending.empty()) return TerminateReply::now;
    // A single edited document skips this question and goes straight to its own. Buttons count
    // from 0 in the order added, so anything but "Review" cancels.
    if (pending.size() > 1) {
        platform::Alert alert;
        alert.setMessageText(fmt::format("You have {} open documents with unsaved changes.", pending.size()));
        alert.setInformativeText("These documents must be closed before you can quit.");
        alert.addButton("Review");
        alert.addButton("Cancel Quit");
        if (alert.runModal() != 0) return TerminateReply::cancel;
    }
    // Set before the review starts: an outcome reported from inside that call must find the quit
    // waiting, or refusePendingTermination would not answer it.
    quitPending = true;
    pending.front()->reviewUnsavedChanges();
    return TerminateReply::later;
}

void LWAppController::applicationWillTerminate() {
    isTerminating = true;
    // Walks a copy, because a closing controller may call removeWindowController, which erases
    // from the registry. The copy's references also keep each controller alive until the loop
    // ends.
    const auto registered = controllers;
    for (const auto& controller : registered)
        controller->close();
}

void LWAppController::applicationDidBecomeActive() {
    // After the quit's windows have closed, none comes back.
    if (!isTerminating && Application::orderedWindows().empty()) showDefaultWindow();
}

void LWAppController::addWindowController(std::shared_ptr<WindowController> controller,
                                          std::optional<Settings> settings, bool restoreFrame) {
    controllers.push_back(controller);
    platform::Window* window = controller->window();
    WindowSettingsProtocol* conforming = settingsProtocol(*controller);

    // Given settings win over both the sibling's and the stored ones; without a saved frame, or
    // with restoreFrame off, the window keeps the frame it has.
    if (settings) {
        if (const std::string* frame = savedFrame(*settings); frame && restoreFrame)
            window->setFrameFromString(*frame);
        if (conforming) conforming->restoreSettings(*settings);
        return;
    }

    bool cascaded = false;
    if (WindowController* sibling = frontSibling(*controller)) {
        const platform::Rect siblingFrame = sibling->window()->frame();
        // The sibling's whole frame is taken first so that the new window has the same size; the
        // cascade then moves only its top left corner.
        window->setFrame(siblingFrame);
        window->setFrameTopLeftPoint(window->cascadeTopLeftFromPoint(siblingFrame.origin()));
        if (WindowSettingsProtocol* siblingSettings = settingsProtocol(*sibling)) {
            if (conforming) conforming->restoreSettings(siblingSettings->windowSettings());
            return;
        }
        // The sibling has no settings to copy, so the stored ones are still used below, but their
        // frame must not undo the cascade.
        cascaded = true;
    }

    const Settings* storedSettings = storedSettingsOfClass(controller->className());
    if (!storedSettings) {
        if (conforming) conforming->defaultSettings();
        return;
    }
    if (const std::string* frame = savedFrame(*storedSettings); frame && !cascaded && restoreFrame)
        window->setFrameFromString(*frame);
    if (conforming) conforming->restoreSettings(*storedSettings);
}

LWAppController::Settings LWAppController::currentWindowSettings(WindowController& controller) const {
    Settings settings;
    if (WindowSettingsProtocol* conforming = settingsProtocol(controller))
        settings = conforming->windowSettings();
    // Written after the controller's own settings, so the window's present frame replaces an entry
    // they may hold under the same key.
    settings[frameKey] = Value::fromString(controller.window()->stringWithSavedFrame());
    return settings;
}

void LWAppController::removeWindowController(WindowController& controller, bool saveFrame) {
    Settings settings;
    if (saveFrame) {
        settings = currentWindowSettings(controller);
    } else if (WindowSettingsProtocol* conforming = settingsProtocol(controller)) {
        settings = conforming->windowSettings();
        // Storing replaces the class's whole dictionary, so the old frame is copied over here or
        // it would be lost.
        if (const Settings* before = storedSettingsOfClass(controller.className()))
            if (const auto frame = before->find(frameKey); frame != before->end())
                settings[frameKey] = frame->second;
    }
    storeWindowSettings(controller, std::move(settings));

    if (controller.isWindowLoaded()) {
        platform::Window* window = controller.window();
        window->makeFirstResponder(nullptr);
        platform::NotificationCenter::defaultCenter().removeObserver(window);
    }
    const auto found = std::find_if(controllers.begin(), controllers.end(),
                                    [&](const auto& entry) { return entry.get() == &controller; });
    // A controller that is not in the registry has still had its settings stored by this point.
    if (found == controllers.end()) return;
    // Released when this returns: the caller may be the controller's own close handler.
    const std::shared_ptr<WindowController> released = *found;
    controllers.erase(found);
}

// The result points into settingsByClass, so use it before the entry for that class is replaced.
// Null when no window of the class has stored anything.
const LWAppController::Settings* LWAppController::storedSettingsOfClass(const std::string& className) const {
    const auto found = settingsByClass.find(className);
    return found == settingsByClass.end() ? nullptr : found->second.asDictionary();
}

void LWAppController::storeWindowSettings(const WindowController& controller, Settings settings) {
    const std::string className = controller.className();
    settingsByClass[className] = Value::fromDictionary(std::move(settings));
    if (isTerminating || className == WindowClassName::mainWindow) return;
    // The closing window still counts as on screen here, so the last one gives 1, not 0. With two
    // windows open the count is 2 and nothing is shown.
    if (Application::orderedWindows().size() == 1) showDefaultWindow();
}

void LWAppController::closeAllWindows() {
    // A copy again, as a window that closes may take its controller out of the registry during the
    // loop.
    const auto registered = controllers;
    for (const auto& controller : registered)
        if (controller->isWindowLoaded()) controller->window()->performClose();
}

void LWAppController::documentDidClose(DocumentProtocol& document) {
    platform::trace("documentDidClose: " + document.description() + "\n");
    // This may drop the last reference in the registry, so the caller must keep the document alive
    // through the call, as LWDocument::close does.
    std::erase_if(documents, [&](const auto& open) { return open.get() == &document; });
    if (!isTerminating && documents.empty()) showDefaultWindow();
}

void LWAppController::documentReviewed(DocumentProtocol& document, bool okayToTerminate) {
    const auto url = document.documentURL();
    platform::trace(fmt::format("documentReviewed: {} okayToTerminate = {}\n", url ? url->string() : "",
                                okayToTerminate ? "true" : "false"));
    std::erase_if(pending, [&](const auto& waiting) { return waiting.get() == &document; });
    // One refusal ends the whole review: the documents still waiting are not asked about.
    if (!okayToTerminate) {
        pending.clear();
        refusePendingTermination();
        return;
    }
    // Looks for the next document that still needs a question. With A, B and C waiting, A settled
    // and B closed in the meantime, B is dropped and C is reviewed. The document under review
    // stays at the front until its own outcome removes it.
    while (!pending.empty()) {
        // Held by a reference of its own, because the review may come back into this method and
        // erase the entry.
        const std::shared_ptr<DocumentProtocol> next = pending.front();
        const bool stillOpen = std::find(documents.begin(), documents.end(), next) != documents.end();
        if (stillOpen && next->isEdited()) {
            next->reviewUnsavedChanges();
            return;
        }
        pending.erase(pending.begin());
    }
    refusePendingTermination();
}

LWAppController* LWAppController::shared() {
    Application* application = Application::shared();
    return application ? dynamic_cast<LWAppController*>(application->delegate()) : nullptr;
}

void LWAppController::refusePendingTermination() {
    // The flag is cleared before the answer goes out, so one quit is not refused twice.
    if (!quitPending) return;
    quitPending = false;
    doNotAllowTermination();
}

void LWAppController::allowTermination() {
    replyToTermination(true);
}

void LWAppController::doNotAllowTermination() {
    replyToTermination(false);
}
