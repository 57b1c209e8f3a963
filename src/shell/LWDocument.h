#pragma once

#include "platform/ui/ActionTarget.h"
#include "platform/ui/Responder.h"
#include "platform/ui/UndoManager.h"
#include "platform/ui/WindowController.h"
#include "shell/DocumentProtocol.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A document that owns the window controllers showing it, knows its home window, reviews windows
// whose edits are in progress before it closes and asks about unsaved changes at quit. The
// application opens none; subclasses would add loading, saving and their windows.
class LWDocument : public platform::Responder,
                   public platform::ActionTarget,
                   public DocumentProtocol,
                   public std::enable_shared_from_this<LWDocument> {
public:
    // Posted with the document as object.
    static constexpr const char* editedStatusChangedNotification = "document edited status changed";
    static constexpr const char* closedNotification = "document closed";

    LWDocument();
    ~LWDocument() override;

    std::optional<std::filesystem::path> documentURL() const override { return url; }
    bool isEdited() const override { return edited; }
    std::string description() const override;
    void reviewUnsavedChanges() override;

    // The front-most window controller that shows this document, or none.
    virtual platform::WindowController* frontWindowController() const;
    // One of the document's windows is closing.
    virtual void removeWindowController(platform::WindowController& controller, bool saveFrame);
    // Runs once: closes the windows, drops the undo history and the edited mark, tells the
    // application and posts "document closed".
    virtual void close();
    // True when no window has an edit in progress; else the review runs and the answer is false.
    virtual bool reviewChangesInProgress();
    virtual void reviewWindow(platform::WindowController& controller);
    virtual void windowReviewed(platform::WindowController& controller, bool discarded);

    // Save and revert items only while edited.
    bool validateMenuItem(platform::MenuItem& item) override;

    std::optional<std::filesystem::path> url;
    std::vector<std::shared_ptr<platform::WindowController>> windowControllers;
    std::string homeWindowClassName;
    bool edited = false;
    platform::UndoManager undoManager;

    const platform::WindowController* reviewingWindowController() const { return reviewing; }
    bool isClosing() const { return closing; }

private:
    void closeAllWindows();

    std::vector<platform::WindowController*> pendingWindowControllers;
    platform::WindowController* reviewing = nullptr;
    bool closing = false;
};
