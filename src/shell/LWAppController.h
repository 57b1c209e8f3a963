#pragma once

#include "platform/core/Value.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/WindowController.h"
#include "shell/DocumentProtocol.h"
#include "shell/WindowSettingsProtocol.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The base of the application delegate: the application-support folder, the registry of open window
// controllers with the settings of each controller class, the launch and quit flags, and the
// termination review of documents with unsaved changes. Everything runs on the main thread except
// allowTermination and doNotAllowTermination.
class LWAppController : public platform::ApplicationDelegate {
public:
    using Settings = WindowSettingsProtocol::Settings;

    // The folder is the root of every cached file, of the error log and of the saved state; it is
    // also handed to the data layer. An empty folder (the user has none) stops the program.
    explicit LWAppController(std::filesystem::path appSupportFolder);
    ~LWAppController() override;
    LWAppController(const LWAppController&) = delete;
    LWAppController& operator=(const LWAppController&) = delete;

    const std::filesystem::path& appSupportURL() const { return supportFolder; }
    bool launchCompleted() const { return launched; }
    bool terminating() const { return isTerminating; }

    void applicationDidFinishLaunching() override;
    // Reviews the edited documents: terminate now when there are none, later while one is reviewed.
    TerminateReply applicationShouldTerminate() override;
    // Sets terminating, then closes every registered controller in registry order.
    void applicationWillTerminate() override;
    // Brings up the default window when no window is on screen, unless the application is terminating.
    void applicationDidBecomeActive() override;

    // Registers the controller and places its window: with settings, from them (the frame only when
    // restoreFrame is set); else cascaded from the front-most window of exactly the same class,
    // taking its current settings; else from the settings stored for its class, or its defaults.
    void addWindowController(std::shared_ptr<platform::WindowController> controller,
                             std::optional<Settings> settings, bool restoreFrame);
    // Stores the controller's settings under its class name (with its window's frame when saveFrame
    // is set, else keeping the frame stored before) and forgets it. The registry's reference goes
    // here, so a controller calls it last in its windowWillClose.
    void removeWindowController(platform::WindowController& controller, bool saveFrame);
    // Stores the settings under the controller's class name. Closing the last window on screen,
    // unless it is a main window or the application is terminating, brings up the default window.
    void storeWindowSettings(const platform::WindowController& controller, Settings settings);
    // The controller's settings with its window's frame under "frame".
    Settings currentWindowSettings(platform::WindowController& controller) const;
    // Asks the window of every registered controller to close, in registry order.
    void closeAllWindows();
    // The window shown when the application would otherwise have none; none in the base.
    virtual void showDefaultWindow() {}

    const std::vector<std::shared_ptr<platform::WindowController>>& windowControllers() const {
        return controllers;
    }
    // Per controller class name, the settings dictionary of the last window of that class that closed.
    const platform::Value::Dictionary& windowSettings() const { return settingsByClass; }
    void setWindowSettings(platform::Value::Dictionary settings) { settingsByClass = std::move(settings); }

    // The documents open in the application, for the document framework.
    std::vector<std::shared_ptr<DocumentProtocol>>& openDocuments() { return documents; }
    const std::vector<std::shared_ptr<DocumentProtocol>>& pendingDocuments() const { return pending; }
    void documentDidClose(DocumentProtocol& document);
    // Goes on with the review after one document's outcome; every review ends by refusing the quit
    // that started it, so that the user quits again once the documents are settled.
    void documentReviewed(DocumentProtocol& document, bool okayToTerminate);
    // True while a quit waits for the review of documents or of windows with edits in progress.
    bool terminationPending() const { return quitPending; }
    // Answers a waiting quit no; nothing when none waits.
    void refusePendingTermination();
    // The application's delegate when it is one, else none. Main thread.
    static LWAppController* shared();
    // Answer a quit that was answered "later", from any thread.
    static void allowTermination();
    static void doNotAllowTermination();

protected:
    void setTerminating() { isTerminating = true; }

private:
    const Settings* storedSettingsOfClass(const std::string& className) const;

    const std::filesystem::path supportFolder;
    bool launched = false;
    bool isTerminating = false;
    bool quitPending = false;
    platform::Value::Dictionary settingsByClass;
    std::vector<std::shared_ptr<platform::WindowController>> controllers;
    std::vector<std::shared_ptr<DocumentProtocol>> documents;
    std::vector<std::shared_ptr<DocumentProtocol>> pending;
};
