#pragma once

class QPainter;

namespace platform {

class PrintInfo;

// What a print job puts on paper, page by page.
class PageSource {
public:
    virtual ~PageSource() = default;

    virtual int pageCount() const = 0;
    // Whether the page goes on paper turned to landscape.
    virtual bool isLandscape(int page) const = 0;
    // Draws the page (from 0) with the painter in points, origin at the
    // paper's top-left corner, y downwards.
    virtual void drawPage(QPainter& painter, int page, const PrintInfo& printInfo) = 0;
};

} // namespace platform
