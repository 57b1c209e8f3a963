#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UndoManager.h"
#include "platform/ui/WindowController.h"

#include <string>

inline constexpr const char* glissaraURLWindowLayoutName = "GlissaraURLWindow";

// The window in which the user sees and changes the data server's base URL. Edits are judged as
// they are typed; OK hands the URL to the data model, Cancel drops the edits. The URL changes
// made here can be undone and redone until the window closes.
class GlissaraURLWindowController final : public platform::WindowController,
                                          platform::InstanceCounted<GlissaraURLWindowController> {
public:
    static constexpr const char* blankMessage = "URL may not be blank";
    static constexpr const char* invalidMessage =
        "Not a server URL: http or https, with a host, without ? or #";
    static constexpr const char* undoActionName = "Change URL";

    GlissaraURLWindowController();
    ~GlissaraURLWindowController() override;

    void windowDidLoad() override;
    void windowWillClose(platform::Window& window) override;

    // Every change of the field's text.
    void controlTextDidChange();
    // The end of an edit of the field: commits its trimmed text.
    void editURLName(platform::TextField& sender);
    void setDefault();
    void okay();
    void cancel();

    // The message for a URL as typed: none for one that OK may hand over.
    static std::string problemWith(const std::string& url);

    const std::string& serverURL() const { return committedURL; }
    platform::UndoManager& undoManager() { return localUndoManager; }

    // Outlets, connected by the layout.
    platform::TextField* urlField = nullptr;
    platform::Label* messageField = nullptr;
    platform::Button* defaultButton = nullptr;
    platform::Button* enterButton = nullptr;

private:
    void validate();
    // The commit step; false, and nothing changed, when the URL is the committed one.
    bool changeURL(const std::string& url);

    platform::UndoManager localUndoManager;
    std::string committedURL;
    std::string tmpServerURL;
};

// Registers the window layout "GlissaraURLWindow".
void registerGlissaraURLWindowLayout();
