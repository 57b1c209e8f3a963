/*
 * Runs two chains of questions, asked on sheets and answered in callbacks. At quit,
 * reviewUnsavedChanges asks about the document as a whole and reports to
 * LWAppController::documentReviewed. For edits in progress, reviewChangesInProgress lists the
 * windows concerned, reviewWindow asks about one, and windowReviewed takes the answer and moves on
 * to the next. The callbacks hold weak references, so an answer that comes after the document has
 * gone is ignored. The document must be owned by a shared_ptr, which close and both chains rely
 * on.
 */
#include "shell/LWDocument.h"

#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Trace.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/MenuItem.h"
#include "shell/DocWindowProtocol.h"
#include "shell/LWAppController.h"
#include "shell/OrderedWindowControllers.h"
#include "shell/ReviewChangesProtocol.h"
#include "shell/SheetPresenterProtocol.h"
#include "sync/notifications/NotificationObject.h"

#include <algorithm>
#include <fmt/format.h>

using platform::Alert;
using platform::WindowController;

namespace {

// Compares addresses and does not look inside the controller, so it can be asked about a pointer
// whose controller may already be gone.
bool isOnScreen(const WindowController* controller) {
    const auto shown = orderedWindowControllers();
    return std::find(shown.begin(), shown.end(), controller) != shown.end();
}

bool hasChangesInProgress(WindowController& controller) {
    const auto* reviewed = dynamic_cast<ReviewChangesProtocol*>(&controller);
    return reviewed && reviewed->hasChangesInProgress();
}

} // namespace

LWDocument::LWDocument() {
    addAction("closeAllWindows", [this] { closeAllWindows(); });
    addAction("saveDocument", [] {});
    addAction("showHomeWindow", [] {});
    addAction("revertDocumentToSaved", [this] { undoManager.removeAllActions(); });
}

LWDocument::~LWDocument() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::string LWDocument::description() const {
    return url ? url->string() : "unknown url";
}

WindowController* LWDocument::frontWindowController() const {
    for (WindowController* controller : orderedWindowControllers())
        if (const auto* shows = dynamic_cast<DocWindowProtocol*>(controller); shows && shows->doc() == this)
            return controller;
    return nullptr;
}

void LWDocument::removeWindowController(WindowController& controller, bool saveFrame) {
    if (LWAppController* app = LWAppController::shared()) {
        WindowSettingsProtocol::Settings settings;
        if (saveFrame) {
            settings = app->currentWindowSettings(controller);
        } else {
            if (const auto* conforming = dynamic_cast<WindowSettingsProtocol*>(&controller))
                settings = conforming->windowSettings();
            // The new settings replace the stored dictionary as a whole, so the frame saved
            // earlier is carried over.
            const auto& stored = app->windowSettings();
            if (const auto found = stored.find(controller.className()); found != stored.end())
                if (const auto* old = found->second.asDictionary())
                    if (const auto frame = old->find("frame"); frame != old->end())
                        settings["frame"] = frame->second;
        }
        app->storeWindowSettings(controller, std::move(settings));
    }
    // Copied now because erasing the entry below may release the last reference to the controller;
    // nothing after that may touch it.
    const std::string className = controller.className();
    if (controller.isWindowLoaded()) {
        controller.window()->makeFirstResponder(nullptr);
        platform::NotificationCenter::defaultCenter().removeObserver(controller.window());
    }
    std::erase_if(windowControllers, [&](const auto& held) { return held.get() == &controller; });
    // While the document closes, its windows leave one by one and must not start a review.
    if (closing) return;
    if (windowControllers.empty() && className == homeWindowClassName) reviewChangesInProgress();
}

void LWDocument::close() {
    if (closing) return;
    // Set before the windows close, so that a close called again from one of them returns at once
    // and removeWindowController starts no review.
    closing = true;
    // Iterates over a copy, since a window that closes may remove its controller from the list.
    const auto listed = windowControllers;
    for (const auto& controller : listed)
        controller->window()->performClose();
    undoManager.removeAllActions();
    // Keeps the document alive to the end of the method: documentDidClose erases the application's
    // reference, and the last notification still needs the object.
    const auto self = shared_from_this();
    if (edited) {
        // Cleared before posting, so observers that ask isEdited get the new state.
        edited = false;
        postNotification(editedStatusChangedNotification, self);
    }
    if (LWAppController* app = LWAppController::shared()) app->documentDidClose(*this);
    postNotification(closedNotification, self);
}

void LWDocument::reviewUnsavedChanges() {
    platform::trace("LWDocument reviewUnsavedChanges\n");
    LWAppController* app = LWAppController::shared();
    // Answered within the call, so the application can go on to the next document at once.
    if (!edited) {
        if (app) app->documentReviewed(*this, true);
        return;
    }
    WindowController* front = frontWindowController();
    if (!front) {
        // Nothing to show the question on: refuse, so that the quit does not wait for ever. The
        // answer follows the quit's own "later".
        platform::MainThread::post([weak = weak_from_this()] {
            const auto self = weak.lock();
            LWAppController* delegate = LWAppController::shared();
            if (self && delegate) delegate->documentReviewed(*self, false);
        });
        return;
    }
    Alert alert;
    alert.setMessageText("This document contains changes which have not been saved.");
    alert.setInformativeText("Changes not saved will be lost forever.");
    alert.addButton("Save");
    alert.addButton("Cancel");
    alert.addButton("Discard Changes");
    alert.beginSheetModalForWindow(*front->window(), [weak = weak_from_this()](int button) {
        const auto self = weak.lock();
        if (!self) return;
        // Buttons count from 0 in the order added, so 2 is "Discard Changes". The document closes
        // before the outcome is reported, so it is already off the open list when the next review
        // starts.
        const bool discard = button == 2;
        if (discard) self->close();
        if (LWAppController* app = LWAppController::shared()) app->documentReviewed(*self, discard);
    });
}

bool LWDocument::reviewChangesInProgress() {
    // Plain pointers that own nothing, rebuilt for each review; windows may close while they wait
    // here, so check an entry with isOnScreen before using it.
    pendingWindowControllers.clear();
    for (const auto& controller : windowControllers)
        if (hasChangesInProgress(*controller)) pendingWindowControllers.push_back(controller.get());
    if (pendingWindowControllers.size() == 1) {
        reviewWindow(*pendingWindowControllers.front());
        // False even if the user goes on to discard the edits, because the sheet's answer may come
        // after this returns.
        return false;
    }
    if (pendingWindowControllers.size() > 1) {
        Alert alert;
        alert.setMessageText(
            fmt::format("You have {} windows with changes in progress", pendingWindowControllers.size()));
        alert.setInformativeText(
            "These changes must be completed or discarded before you can close the document.");
        alert.addButton("Review");
        alert.addButton("Cancel Close");
        if (alert.runModal() == 0) reviewWindow(*pendingWindowControllers.front());
        return false;
    }
    // Sheets are cancelled only when no window has edits in progress; the paths above leave them
    // open.
    for (const auto& controller : windowControllers)
        if (auto* presenter = dynamic_cast<SheetPresenterProtocol*>(controller.get()))
            presenter->cancelSheets();
    return true;
}

void LWDocument::reviewWindow(WindowController& controller) {
    // Edits finished since the list was made count as discarded, which moves the review on without
    // a question.
    if (!hasChangesInProgress(controller)) {
        windowReviewed(controller, true);
        return;
    }
    // When the window already shows a sheet, the question is attached to that sheet instead.
    platform::Window* host = controller.window();
    if (const auto* presenter = dynamic_cast<SheetPresenterProtocol*>(&controller))
        if (platform::Window* sheet = presenter->openSheet()) host = sheet;
    reviewing = &controller;
    Alert alert;
    alert.setMessageText("This window has changes in progress.");
    alert.setInformativeText("Do you wish to continue editing?");
    alert.addButton("Continue Editing");
    alert.addButton("Discard Changes");
    alert.beginSheetModalForWindow(*host, [weak = weak_from_this(), target = &controller](int button) {
        const auto self = weak.lock();
        // The window may have gone while its sheet was open.
        if (!self || !isOnScreen(target)) return;
        // Button 1 is "Discard Changes". The target is used only after the isOnScreen check above,
        // as the handler holds no reference to it.
        const bool discarded = button == 1;
        if (discarded)
            if (auto* reviewed = dynamic_cast<ReviewChangesProtocol*>(target)) reviewed->discardChanges();
        self->windowReviewed(*target, discarded);
    });
}

void LWDocument::windowReviewed(WindowController& controller, bool discarded) {
    reviewing = nullptr;
    std::erase(pendingWindowControllers, &controller);
    LWAppController* app = LWAppController::shared();
    // Choosing to continue editing refuses a waiting quit and drops the windows not yet asked
    // about.
    if (!discarded) {
        if (app) app->refusePendingTermination();
        pendingWindowControllers.clear();
        return;
    }
    while (!pendingWindowControllers.empty()) {
        WindowController* next = pendingWindowControllers.front();
        // The order of the tests matters: isOnScreen must come first, because the second test uses
        // the controller. With A, B and C listed, A discarded and B closed, B is dropped and C is
        // asked about.
        if (isOnScreen(next) && hasChangesInProgress(*next)) {
            reviewWindow(*next);
            return;
        }
        pendingWindowControllers.erase(pendingWindowControllers.begin());
    }
    // A waiting quit is refused even when all the edits were discarded, so the user has to quit
    // again.
    if (app) app->refusePendingTermination();
}

bool LWDocument::validateMenuItem(platform::MenuItem& item) {
    if (item.action().empty()) return false;
    if (item.action() == "saveDocument" || item.action() == "revertDocumentToSaved") return edited;
    return true;
}

void LWDocument::closeAllWindows() {
    // A copy, for the same reason as in close; the home window is left open.
    const auto listed = windowControllers;
    for (const auto& controller : listed)
        if (controller->className() != homeWindowClassName) controller->window()->performClose();
}
