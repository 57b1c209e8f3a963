#pragma once

#include "platform/ui/detail/PageSource.h"

#include <memory>

namespace platform {

class View;

// One page that shows a view: its bounds drawn by the view and its subviews
// at the top-left of the printable area, then its page border.
class ViewPageSource final : public PageSource {
public:
    explicit ViewPageSource(std::shared_ptr<View> view) : view(std::move(view)) {}

    int pageCount() const override { return 1; }
    bool isLandscape(int) const override { return false; }
    void drawPage(QPainter& painter, int page, const PrintInfo& printInfo) override;

private:
    std::shared_ptr<View> view;
};

} // namespace platform
