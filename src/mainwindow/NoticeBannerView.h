#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"
#include "shell/DeferredReload.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Button;
class Label;
} // namespace platform
class MainWindowController;
class Notice;
class RinkData;

// The height the pane container gives up while the banner is shown.
inline constexpr double noticeBannerHeight = 120;

// The banner across the top of the main window that shows the rink's notices that the user has not
// dismissed, one at a time, with a count and previous / next buttons. Stepping away from a notice,
// or hiding the banner while it is on show, dismisses it for good.
class NoticeBannerView final : public platform::View, platform::InstanceCounted<NoticeBannerView> {
public:
    using View::View;
    ~NoticeBannerView() override;

    // Observes its "load data" and "notices changed", wires its buttons and asks for a reload.
    void awakeFromNib();

    platform::Label* countField = nullptr;
    platform::Button* prevButton = nullptr;
    platform::Button* nextButton = nullptr;

    MainWindowController* windowController() const { return owner; }
    // Not owned; close drops it.
    void setWindowController(MainWindowController* controller) { owner = controller; }
    // Not owned; another rink reloads the banner at the same position.
    std::shared_ptr<RinkData> rinkData() const { return rink.lock(); }
    void setRinkData(const std::shared_ptr<RinkData>& rinkData);
    bool visible() const { return shown; }
    void setVisible(bool visible);

    const std::vector<std::shared_ptr<const Notice>>& noticeList() const { return notices; }
    std::size_t currentIndex() const { return index; }
    bool isAwaitingData() const { return reload.isAwaitingData(); }

    // Back to the first notice, then a reload.
    void needsData();
    void loadData();
    void prevNotice();
    void nextNotice();
    // The notice shown now counts as dismissed; the lists are emptied.
    void dismissCurrentNotice();
    bool isClosing() const { return closing; }
    void close();

    void setNeedsDisplay() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;

private:
    void requestData();
    void dismissAt(std::size_t position);
    void updateCount();

    MainWindowController* owner = nullptr;
    std::weak_ptr<RinkData> rink;
    std::vector<std::shared_ptr<const Notice>> notices;
    std::vector<std::int64_t> noticeIDs;
    std::size_t index = 0;
    DeferredReload reload{this};
    bool closing = false;
    bool shown = false;
};
