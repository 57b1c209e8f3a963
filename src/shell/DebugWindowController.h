#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/core/TimeInterval.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SplitView.h"
#include "platform/ui/WindowController.h"
#include "shell/LogView.h"
#include "shell/Message.h"
#include "shell/WindowSettingsProtocol.h"

#include <vector>

inline constexpr const char* debugWindowLayoutName = "DebugWindow";

// One snapshot of the running application: live instances per class, the observers of
// "check observers" and the windows front to back.
struct DebugReport {
    platform::TimeInterval timeStamp = 0;
    std::vector<Message> memoryArray;
    std::vector<Message> infoArray;
};

// The debug window: takes a report when it loads and whenever asked, keeps every report of its
// lifetime and steps through them with its buttons or the left and right arrow keys.
class DebugWindowController final : public platform::WindowController,
                                    public WindowSettingsProtocol,
                                    platform::InstanceCounted<DebugWindowController> {
public:
    // The left pane's least width, and the right pane's.
    static constexpr double leftMinimum = 300;
    static constexpr double rightMinimum = 250;

    DebugWindowController();

    void windowDidLoad() override;
    void windowWillClose(platform::Window& window) override;
    Settings windowSettings() const override;
    void restoreSettings(const Settings& settings) override;
    void defaultSettings() override {}

    void generateReport();
    void prev();
    void next();
    void keyDown(const platform::Event& event) override;

    const std::vector<DebugReport>& reports() const { return reportList; }
    int reportIndex() const { return selected; }

    // Outlets, connected by the layout.
    LogView* memoryLogView = nullptr;
    LogView* observersLogView = nullptr;
    platform::SplitView* splitView = nullptr;
    platform::View* leftView = nullptr;
    platform::View* rightView = nullptr;
    platform::Label* timeStampField = nullptr;
    platform::Button* prevButton = nullptr;
    platform::Button* nextButton = nullptr;

private:
    void showReport();

    std::vector<DebugReport> reportList;
    int selected = -1;
};

// Registers the window layout "DebugWindow".
void registerDebugWindowLayout();
