#pragma once

#include "media/GridLayout.h"
#include "media/MediaWindowProtocol.h"
#include "platform/ui/View.h"
#include "shell/DeferredReload.h"
#include "shell/SelectionActivity.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct Notification;
struct TextAttributes;
} // namespace platform
class Photo;

// What the album gallery and the photo grid of an album share: rows of cells by photo height,
// the image version a cell needs on the window's screen, the status texts of missing images, the
// selection frame, focus and activity, the deferred "load data" reload and the view counts of
// the photos shown. The view sits in a scroll view's clip view and is laid out to its width.
class PhotoGridView : public platform::View {
public:
    explicit PhotoGridView(const platform::Rect& frame = {});
    ~PhotoGridView() override;

    // Observes the superview's frame and its own "load data", then what the grid adds; lays out
    // the empty grid and asks for a reload that scrolls to the top.
    void awakeFromNib();

    MediaWindowProtocol* windowController() const { return owner; }
    // Not owned; close drops it. Follows the main state of the controller's window.
    void setWindowController(MediaWindowProtocol* controller);
    double photoHeight() const { return height; }
    // The caller lays the grid out again.
    void setPhotoHeight(double photoHeight) { height = photoHeight; }
    // Whether the grid is the shown view of its pane: a shown grid counts its photos as viewed.
    bool visible() const { return shown; }
    void setVisible(bool visible);
    bool isAwaitingData() const { return reload.isAwaitingData(); }
    bool isClosing() const { return closing; }
    bool isActive() const { return activity.isActive(); }
    // Dots per inch of the window's screen, kept while the view has no window.
    platform::Size resolution() const { return dotsPerInch; }
    // The rows and cells of the last layout.
    const GridLayout& layout() const { return grid; }
    // The photos that hold a view count of this grid.
    const std::vector<std::shared_ptr<Photo>>& countedPhotos() const { return counted; }

    // Marks the view as awaiting data and, while shown, queues one "load data".
    void requestData();
    virtual void loadData() = 0;
    // The layout, skipped while a reload is pending.
    void adjustSize();
    // Stops observing, gives back the view counts and drops the window controller.
    void close();

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

protected:
    // The grid's own observations, registered after the shared ones.
    virtual void observe() = 0;
    virtual std::string className() const = 0;
    virtual std::size_t itemCount() const = 0;
    // The photo whose image the cell shows; none for an album without a cover.
    virtual std::shared_ptr<Photo> itemPhoto(std::size_t index) const = 0;
    virtual double inset() const = 0;
    virtual double captionHeight(std::size_t index, double imageWidth) const = 0;
    virtual void drawCaption(platform::GraphicsContext& context, std::size_t index,
                             const platform::Rect& cell, double captionTop) const = 0;
    virtual bool isSelected(std::size_t index) const = 0;
    virtual bool hasSelection() const = 0;
    // The text of a grid with nothing to show; none draws only the background.
    virtual std::optional<std::string> emptyText() const = 0;
    // The status text of a cell whose photo is none.
    virtual std::string missingPhotoText() const = 0;

    bool hasCaptions() const { return height > 100; }
    // The start of every load: false while closing, else the view no longer awaits data.
    bool beginLoad();
    // Raises the counts of the photos shown now, then lowers those counted before (while shown).
    void recountPhotos();
    // Scrolls to the top when the next load is the first after asking for it.
    void scrollToTopIfAsked();
    void setScrollToTop() { scrollToTop = true; }
    // Redraws the cell, when the layout has it.
    void setNeedsDisplayForItem(std::size_t index);
    // The text attributes of the grids' captions and status texts.
    static const platform::TextAttributes& titleAttributes();
    static const platform::TextAttributes& descrAttributes();
    static const platform::TextAttributes& messageAttributes();

private:
    std::vector<std::shared_ptr<Photo>> shownPhotos() const;
    void giveBackCounts();
    void redrawSelection();
    GridItem layoutItem(std::size_t index) const;
    void drawCell(platform::GraphicsContext& context, std::size_t index, const platform::Rect& cell,
                  double captionBoundary) const;

    MediaWindowProtocol* owner = nullptr;
    GridLayout grid;
    std::vector<std::shared_ptr<Photo>> counted;
    platform::Size dotsPerInch{72, 72};
    double height = 200;
    DeferredReload reload{this};
    SelectionActivity activity{[this] { redrawSelection(); }};
    bool shown = false;
    bool closing = false;
    bool scrollToTop = false;
};
