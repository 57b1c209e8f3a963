#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

#include <functional>
#include <optional>

// A few lines of text inset 6 points left and right and centred vertically; the text's own
// paragraph styles place it across. A double click runs its action when it has one.
class InfoView final : public platform::View, platform::InstanceCounted<InfoView> {
public:
    static constexpr double inset = 6;

    using View::View;

    const std::optional<platform::AttributedString>& text() const { return shown; }
    // Redraws only when the text changes, also between none and some.
    void setText(std::optional<platform::AttributedString> text);
    void setDoubleClickAction(std::function<void(InfoView&)> action) {
        doubleClickAction = std::move(action);
    }

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;

private:
    std::optional<platform::AttributedString> shown;
    std::function<void(InfoView&)> doubleClickAction;
};
