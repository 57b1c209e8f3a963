#pragma once

#include "media/DocCollectionLayout.h"
#include "media/MediaWindowProtocol.h"
#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"
#include "shell/DeferredReload.h"
#include "shell/SelectionActivity.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class Doc;
class Folder;
class RinkData;

// The documents pane's grid: the rink's folders, each a band with its title and description above
// its documents' previews with their captions. A document is selected by a click or the arrow keys
// and opened by a double click, Return or Enter. It reloads through one queued "load data", only
// while shown, and counts the documents it shows as viewed.
class DocCollectionView final : public platform::View, platform::InstanceCounted<DocCollectionView> {
public:
    using Docs = std::vector<std::shared_ptr<Doc>>;
    using Folders = std::vector<std::shared_ptr<Folder>>;

    explicit DocCollectionView(const platform::Rect& frame = {});
    ~DocCollectionView() override;

    // Observes the superview's frame, its own "load data" and the rink's document notifications;
    // lays out the empty grid and asks for a reload that scrolls to the top.
    void awakeFromNib();

    MediaWindowProtocol* windowController() const { return owner; }
    // Not owned; close drops it. Follows the main state of the controller's window.
    void setWindowController(MediaWindowProtocol* controller);
    // Not owned; another rink reloads the view.
    std::shared_ptr<RinkData> rinkData() const { return rink.lock(); }
    void setRinkData(const std::shared_ptr<RinkData>& rinkData);
    double previewHeight() const { return height; }
    // The caller lays the grid out again.
    void setPreviewHeight(double previewHeight) { height = previewHeight; }
    // Whether the collection is the shown view of its pane: a shown collection counts its
    // documents as viewed.
    bool visible() const { return shown; }
    void setVisible(bool visible);
    bool isAwaitingData() const { return reload.isAwaitingData(); }
    bool isClosing() const { return closing; }
    bool isActive() const { return activity.isActive(); }
    // Dots per inch of the window's screen, kept while the view has no window.
    platform::Size resolution() const { return dotsPerInch; }

    const Folders& folderList() const { return folders; }
    // The documents of every folder, folder after folder, as read at the last load.
    const Docs& docList() const { return docs; }
    const std::shared_ptr<Doc>& selectedDoc() const { return selected; }
    const DocCollectionLayout& layout() const { return grid; }

    // Marks the view as awaiting data and, while shown, queues one "load data".
    void requestData();
    void loadData();
    // The layout, from what the last load read; skipped while a reload is pending.
    void adjustSize();
    // Scrolls the document's row into view; none clears the selection.
    void selectDoc(const std::shared_ptr<Doc>& doc);
    // The document under the point (view coordinates); a folder's band belongs to the previews
    // below it.
    std::optional<std::size_t> docIndexAtPoint(platform::Point point) const;
    // Stops observing, gives back the view counts and drops the window controller.
    void close();

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;
    void keyDown(const platform::Event& event) override;

private:
    void redrawSelection();
    // Raises the counts of the documents shown now before lowering those counted until now.
    void countAsShown(const Docs& now);
    GridItem layoutItem(Doc& doc) const;
    void drawFolderHeader(platform::GraphicsContext& context, const Folder& folder, double top) const;
    void drawDoc(platform::GraphicsContext& context, Doc& doc, const platform::Rect& cell,
                 double captionBoundary) const;

    MediaWindowProtocol* owner = nullptr;
    std::weak_ptr<RinkData> rink;
    Folders folders;
    // How many documents of docs each folder holds.
    std::vector<std::size_t> folderSizes;
    Docs docs;
    Docs counted;
    std::shared_ptr<Doc> selected;
    DocCollectionLayout grid;
    platform::Size dotsPerInch{72, 72};
    double height = 200;
    DeferredReload reload{this};
    SelectionActivity activity{[this] { redrawSelection(); }};
    bool shown = false;
    bool closing = false;
    bool scrollToTop = false;
};
