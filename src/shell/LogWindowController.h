#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WindowController.h"
#include "shell/LogView.h"
#include "shell/WindowObjectProtocol.h"
#include "sync/local/LogMessage.h"
#include "sync/local/MessageLog.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr const char* logWindowLayoutName = "LogWindow";

// The window that follows one error log live: a line per message with its date and time, the
// number of messages and a Clear button. Its opener sets the log before the window loads.
class LogWindowController final : public platform::WindowController,
                                  public WindowObjectProtocol,
                                  platform::InstanceCounted<LogWindowController> {
public:
    LogWindowController();
    ~LogWindowController() override;

    const void* windowObject() const override { return log.get(); }

    void windowDidLoad() override;
    void windowWillClose(platform::Window& window) override;
    // At most one reload per pass of the event loop, however many requests.
    void requestLoad();
    void loadData();
    // Empties the log itself; the window follows through "error log changed".
    void clearHistory();

    // The count line: "No messages", "1 message", "n messages".
    static std::string countText(std::size_t count);
    // A log message as a line: its date and time, a blank and the text; no date for time stamp 0.
    static std::string lineText(const LogMessage& message);

    std::shared_ptr<MessageLog> log;
    const std::vector<LogMessage>& shownMessages() const { return logMessages; }

    // Outlets, connected by the layout.
    LogView* logView = nullptr;
    platform::Label* countField = nullptr;
    platform::Button* clearButton = nullptr;

private:
    std::vector<LogMessage> logMessages;
    bool isAwaitingData = false;
};

// The attributes of the log's lines: "Courier New" of 13 (the system font when it is missing).
const platform::TextAttributes& logTextAttributes();

// Registers the window layout "LogWindow".
void registerLogWindowLayout();
