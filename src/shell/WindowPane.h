#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>

// The container of one pane of the main window: an optional fill and 1-point frame, and a focus
// ring around the view inside it that holds the keyboard focus while its window is main.
class WindowPane final : public platform::View, platform::InstanceCounted<WindowPane> {
public:
    using View::View;
    ~WindowPane() override;

    View* focusView() const { return focus.lock().get(); }
    // Redraws the old ring's area, then the new one's.
    void setFocusView(View* view);
    void setBgColor(std::optional<platform::Color> color) { bgColor = std::move(color); }
    void setFrameColor(std::optional<platform::Color> color) { frameColor = std::move(color); }
    // While above 0 no ring is drawn.
    std::int64_t hideCnt = 0;

    // Follows its window's becoming and resigning main, to redraw the ring; from the window
    // layout, once the pane is in its window.
    void awakeFromNib();
    // Stops observing and drops the focus view.
    void close();

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    void redisplayRing(const View* view);
    void drawPane(platform::GraphicsContext& context, const platform::Rect& dirtyRect);

    std::weak_ptr<View> focus;
    std::optional<platform::Color> bgColor;
    std::optional<platform::Color> frameColor;
};
