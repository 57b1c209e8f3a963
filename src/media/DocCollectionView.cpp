/*
 * Shows a rink's documents as previews under folder headers and lets one be selected and opened.
 * Requests go to the deferred reload, which calls loadData; that fills folders, folderSizes and
 * docs together, and adjustSize turns them into the grid that drawing, clicks and scrolling read.
 * Cells and documents are matched by index alone, so the lists and the grid must change together.
 * While the view is shown its documents are counted as shown; close gives these counts back and
 * stops further loads and drawing.
 */
#include "media/DocCollectionView.h"

#include "media/DocPageLine.h"
#include "media/DocPreview.h"
#include "media/ImageStatusText.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Event.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "shell/DeviceResolution.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "shell/ViewScrolling.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Doc.h"
#include "sync/records/Folder.h"
#include "sync/rink/RinkData.h"

#include <algorithm>
#include <mutex>

using platform::Color;
using platform::Notification;
using platform::NotificationCenter;
using platform::Rect;
using platform::TextAttributes;
using platform::TextLayout;

namespace {

const TextAttributes& docFolderTitleAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(14), Color::labelColor(),
                                           leftParagraphStyle()};
    return attributes;
}

const TextAttributes& docFolderDescrAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(11), Color::secondaryLabelColor(),
                                           leftParagraphStyle()};
    return attributes;
}

const TextAttributes& docTitleAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(10), Color::labelColor(),
                                           leftParagraphStyle()};
    return attributes;
}

const TextAttributes& docDescrAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(9), Color::secondaryLabelColor(),
                                           leftParagraphStyle()};
    return attributes;
}

const TextAttributes& docMessageAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(9), Color::secondaryLabelColor(),
                                           centeredParagraphStyle()};
    return attributes;
}

double textHeight(const std::string& text, double width, const TextAttributes& attributes) {
    // An empty text takes no room, so captionHeight can tell from 0 that a part is missing.
    if (text.empty()) return 0;
    return TextLayout::boundingRectWithSize(text, {width, 0}, attributes, platform::usesLineFragmentOrigin)
        .height;
}

// Draws the text from the top down and answers its height.
double drawTextDown(platform::GraphicsContext& context, const std::string& text, double x, double y,
                    double width, const TextAttributes& attributes) {
    const Rect measured =
        TextLayout::boundingRectWithSize(text, {width, 0}, attributes, platform::usesLineFragmentOrigin);
    TextLayout::drawInRect(context, text, {x, y, width, measured.height}, attributes,
                           platform::usesLineFragmentOrigin);
    return measured.height;
}

// What a caption shows of a document, read under its store's lock.
struct CaptionTexts {
    std::string title;
    std::string descr;
    std::string pageLine;
};

CaptionTexts captionTexts(const Doc& doc) {
    const auto store = doc.rinkData.lock();
    // A document whose store is gone has an empty caption, since there is no lock to read it
    // under.
    if (!store) return {};
    std::lock_guard guard(store->storeLock());
    // The texts are copies, so they can be measured and drawn after the lock is released.
    return {doc.title, doc.descr, docPageLine(doc.pageCount, doc.docFileSize)};
}

double captionHeight(const CaptionTexts& texts, double imageWidth) {
    const double title = textHeight(texts.title, imageWidth, docTitleAttributes());
    const double descr = textHeight(texts.descr, imageWidth, docDescrAttributes());
    const double pageLine = textHeight(texts.pageLine, imageWidth, docDescrAttributes());
    // A title of 12, a description of 10 and a page line of 10 give 33; without the description
    // they give 22.
    return title + descr + pageLine + (title > 0 && descr > 0 ? 1 : 0);
}

} // namespace

DocCollectionView::DocCollectionView(const Rect& frame) : View(frame) {
    setAcceptsFirstResponder(true);
}

DocCollectionView::~DocCollectionView() {
    // The handlers hold a bare this, so none may outlive the view.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void DocCollectionView::awakeFromNib() {
    auto& center = NotificationCenter::defaultCenter();
    // The width and the visible height come from the superview, so a change of its frame lays the
    // grid out again.
    center.addObserver(this, frameDidChangeNotification, superview(),
                       [this](const Notification&) { adjustSize(); });
    reload.observe([this] { loadData(); });
    // The rink is looked up at each notification, so the handlers follow a later setRinkData
    // without being registered again.
    const auto fromRink = [this](const Notification& notification) {
        const auto shownRink = rink.lock();
        return shownRink && notification.object == static_cast<const void*>(shownRink.get());
    };
    center.addObserver(this, NotificationName::docCollectionChanged, nullptr,
                       [this, fromRink](const Notification& notification) {
                           if (fromRink(notification)) requestData();
                       });
    for (const char* name : {NotificationName::folderChanged, NotificationName::docChanged})
        center.addObserver(this, name, nullptr, [this, fromRink](const Notification& notification) {
            if (!fromRink(notification)) return;
            // New texts or image versions can change a cell's size, so the grid is laid out again;
            // the lists stay as loaded.
            adjustSize();
            setNeedsDisplay();
        });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const Notification&) { checkObservers("DocCollectionView"); });
    adjustSize();
    requestData();
    // loadData clears the flag, so one load goes to the top and later ones keep the scroll
    // position.
    scrollToTop = true;
}

void DocCollectionView::setWindowController(MediaWindowProtocol* controller) {
    owner = controller;
    platform::Window* host = controller ? controller->window() : nullptr;
    if (host) activity.followMainState(this, host);
}

void DocCollectionView::setRinkData(const std::shared_ptr<RinkData>& rinkData) {
    const auto old = rink.lock();
    rink = rinkData;
    if (rinkData != old) requestData();
}

void DocCollectionView::requestData() {
    if (!closing && reload.needsData(shown) && shown) View::setNeedsDisplay();
}

void DocCollectionView::setVisible(bool visible) {
    if (visible == shown) return;
    shown = visible;
    if (!visible) {
        // A hidden view counts no document as shown, though it keeps its lists for the next time.
        countAsShown({});
        return;
    }
    // A load put off until now is asked for here; with none waiting, the lists still hold and a
    // redraw is enough.
    if (!reload.requestAwaitedLoad()) setNeedsDisplay();
    countAsShown(docs);
}

void DocCollectionView::countAsShown(const Docs& now) {
    // Starts come before stops: a document in both lists has two starts open for a moment, not
    // none.
    for (const auto& doc : now)
        doc->startShowing();
    for (const auto& doc : counted)
        doc->stopShowing();
    // counted keeps the documents alive, so the later stop reaches the same objects that got the
    // start, even after docs has changed.
    counted = now;
}

void DocCollectionView::loadData() {
    if (closing) return;
    reload.loadStarted();
    docs.clear();
    folders.clear();
    folderSizes.clear();
    const auto shownRink = rink.lock();
    if (shownRink) {
        if (!shownRink->docsFileRead()) shownRink->readDocCollectionFile();
        if (auto list = shownRink->folderListCache()) folders = std::move(*list);
    }
    // Without a rink folders is empty here, so the loop does not touch shownRink.
    for (const auto& folder : folders) {
        std::vector<std::int64_t> ids;
        {
            // The lock covers just the copy of the IDs; the lookups below run after its release.
            std::lock_guard guard(shownRink->storeLock());
            ids = folder->docList;
        }
        std::size_t found = 0;
        for (const std::int64_t docID : ids)
            if (auto doc = shownRink->docForID(docID)) {
                docs.push_back(std::move(doc));
                ++found;
            }
        // Counts the documents found, not the IDs: lists of 3 and 2 IDs with one unknown in the
        // first give sizes 2 and 2, and docs holds 4.
        folderSizes.push_back(found);
    }
    // A hidden view counts nothing here; setVisible does it when the view is shown.
    if (shown) countAsShown(docs);
    adjustSize();
    setNeedsDisplay();
    if (selected) {
        std::shared_ptr<Doc> found;
        if (shownRink) found = shownRink->docForID(selected->docID);
        // Only a document of this load can stay selected: cells and documents stay paired.
        if (found && std::find(docs.begin(), docs.end(), found) == docs.end()) found = nullptr;
        selected = std::move(found);
    }
    if (scrollToTop) {
        scrollPoint({0, 0});
        scrollToTop = false;
    }
}

GridItem DocCollectionView::layoutItem(Doc& doc) const {
    GridItem item;
    if (const auto version = chooseImageVersion(doc.versions, height, dotsPerInch.height))
        item.imageSize = versionSizeInCell(doc.versions[*version].size, height);
    if (DocCollectionLayout::showsCaptions(height)) {
        // The caption wraps at the preview's width; at height 220 a placeholder is 220 * 17 / 22 =
        // 170 wide, the width forFolders gives it.
        const double width =
            item.imageSize ? item.imageSize->width : DocCollectionLayout::placeholderWidthRatio * height;
        item.captionHeight = captionHeight(captionTexts(doc), width);
    }
    return item;
}

void DocCollectionView::adjustSize() {
    // While a load is awaited the lists are about to be replaced, and loadData calls this again.
    if (reload.isAwaitingData() || !superview()) return;
    if (const platform::Window* host = window()) dotsPerInch = deviceResolution(host);
    std::vector<DocLayoutFolder> laidOut;
    // Runs on across the folders: with sizes 2 and 3, the second folder takes docs 2 to 4.
    std::size_t next = 0;
    for (const std::size_t size : folderSizes) {
        DocLayoutFolder& folder = laidOut.emplace_back();
        for (std::size_t k = 0; k < size; ++k)
            folder.push_back(layoutItem(*docs[next++]));
    }
    const Rect outer = superview()->bounds();
    grid = DocCollectionLayout::forFolders(laidOut, height, outer.width, outer.height);
    const Rect current = frame();
    if (current.width != outer.width || current.height != grid.grid.height)
        setFrame({current.x, current.y, outer.width, grid.grid.height});
}

std::optional<std::size_t> DocCollectionView::docIndexAtPoint(platform::Point point) const {
    const auto index = grid.grid.itemAt(point);
    // The early returns of adjustSize can leave a grid older than docs, so the index is checked.
    if (!index || *index >= docs.size()) return std::nullopt;
    return index;
}

void DocCollectionView::selectDoc(const std::shared_ptr<Doc>& doc) {
    if (doc == selected) return;
    selected = doc;
    setNeedsDisplay();
    if (!doc) return;
    const auto found = std::find(docs.begin(), docs.end(), doc);
    const auto& rows = grid.grid.rows;
    if (found == docs.end() || rows.size() < 2) return;
    const auto p = std::size_t(found - docs.begin());
    // The sentinel gives the last row its end. A row without cells has the same start index as the
    // next and matches no document.
    for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        if (rows[r].startIndex <= p && p < rows[r + 1].startIndex) {
            // The whole row is shown, with the band if it holds one and 4 points on either side:
            // for rows at 100 and 300, the range 96 to 304.
            scrollRangeToVisible(*this, rows[r].yOffset - 4, rows[r + 1].yOffset - rows[r].yOffset + 8, true);
            return;
        }
}

void DocCollectionView::mouseDown(const platform::Event& event) {
    const auto index = docIndexAtPoint(convertPointFromView(event.locationInWindow, nullptr));
    if (!index) {
        selectDoc(nullptr);
        return;
    }
    const std::shared_ptr<Doc> doc = docs[*index];
    selectDoc(doc);
    if (event.clickCount == 2 && owner) owner->openDocument(doc);
}

void DocCollectionView::keyDown(const platform::Event& event) {
    const char32_t key = event.firstCharacter();
    const auto found = std::find(docs.begin(), docs.end(), selected);
    // p is a usable position only when this is true; for a document not in the list it equals
    // docs.size().
    const bool listed = selected && found != docs.end();
    const auto p = std::size_t(found - docs.begin());
    if ((key == U'\r' || key == U'\x03') && selected) {
        if (owner) owner->openDocument(selected);
    } else if (key == platform::FunctionKey::leftArrow && !selected && !docs.empty()) {
        selectDoc(docs.back());
    } else if (key == platform::FunctionKey::leftArrow && listed && p > 0) {
        selectDoc(docs[p - 1]);
    } else if (key == platform::FunctionKey::rightArrow && !selected && !docs.empty()) {
        selectDoc(docs.front());
    } else if (key == platform::FunctionKey::rightArrow && listed && p + 1 < docs.size()) {
        selectDoc(docs[p + 1]);
    } else {
        // Keys with nowhere to go, such as the right arrow on the last document, pass to the base
        // class.
        View::keyDown(event);
    }
}

void DocCollectionView::close() {
    // Observers go first, so no notification can ask for work while the view shuts down.
    NotificationCenter::defaultCenter().removeObserver(this);
    countAsShown({});
    owner = nullptr;
    // From here on requestData, loadData and drawRect return at once.
    closing = true;
}

void DocCollectionView::redrawSelection() {
    if (selected) setNeedsDisplay();
}

bool DocCollectionView::becomeFirstResponder() {
    activity.becomeFirstResponder(window());
    return true;
}

bool DocCollectionView::resignFirstResponder() {
    activity.resignFirstResponder();
    return true;
}

void DocCollectionView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (closing || reload.isAwaitingData()) return;
    const double W = bounds().width;
    context.setFillColor(contentBackgroundColor());
    context.fillRect(dirtyRect);
    // The test is on folders, not documents: a rink whose folders are empty still shows their
    // headers.
    if (folders.empty()) {
        TextLayout::drawInRect(context, rink.lock() ? "No Documents" : "No Rink Selected",
                               {0, (bounds().height - 24) / 2, W, 24}, centeredSecondaryTextAttributes(),
                               platform::usesLineFragmentOrigin);
        return;
    }
    const auto& rows = grid.grid.rows;
    const auto& cells = grid.grid.cells;
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        // A row reaches down to the next row's top, so a folder's band counts as part of it; the
        // sentinel bounds the last one.
        if (rows[r + 1].yOffset < dirtyRect.y || rows[r].yOffset > dirtyRect.y + dirtyRect.height) continue;
        if (grid.isFirstRowOfFolder(r)) {
            if (r > 0) {
                context.setStrokeColor(Color::gridColor());
                context.strokeLine({8, rows[r].yOffset + 4}, {W - 8, rows[r].yOffset + 4});
            }
            drawFolderHeader(context, *folders[grid.folderIndexes[r]], rows[r].yOffset);
        }
        // The row's cells end where the next row's begin; the test against docs.size() matters
        // when the grid is older than the list.
        for (std::size_t k = rows[r].startIndex; k < rows[r + 1].startIndex && k < docs.size(); ++k) {
            if (!cells[k].intersects(dirtyRect)) continue;
            drawDoc(context, *docs[k], cells[k], rows[r].captionBoundary);
            if (docs[k] != selected) continue;
            context.setFillColor(activity.isActive() ? selectedContentColor()
                                                     : inactiveSelectedContentFrameColor());
            context.frameRect(cells[k], 2);
        }
    }
}

void DocCollectionView::drawFolderHeader(platform::GraphicsContext& context, const Folder& folder,
                                         double top) const {
    std::string title;
    std::string descr;
    {
        const auto store = folder.rinkData.lock();
        if (!store) return;
        std::lock_guard guard(store->storeLock());
        title = folder.title;
        descr = folder.descr;
    }
    const double W = bounds().width;
    double descrX = 15;
    if (!title.empty()) {
        const Rect measured = TextLayout::boundingRectWithSize(title, {W - 30, 0}, docFolderTitleAttributes(),
                                                               platform::usesLineFragmentOrigin);
        TextLayout::drawInRect(context, title, {15, top + 15, measured.width, measured.height},
                               docFolderTitleAttributes(), platform::usesLineFragmentOrigin);
        descrX = 15 + measured.width + 20;
    }
    if (descr.empty()) return;
    // A title 100 wide puts the description at 135; in a view 600 wide it then has 600 - 135 - 15
    // = 450 to wrap in.
    const Rect measured = TextLayout::boundingRectWithSize(
        descr, {W - descrX - 15, 0}, docFolderDescrAttributes(), platform::usesLineFragmentOrigin);
    TextLayout::drawInRect(context, descr, {descrX, top + 15, measured.width, measured.height},
                           docFolderDescrAttributes(), platform::usesLineFragmentOrigin);
}

void DocCollectionView::drawDoc(platform::GraphicsContext& context, Doc& doc, const Rect& cell,
                                double captionBoundary) const {
    const double i = DocCollectionLayout::inset(height);
    const double imageWidth = cell.width - 2 * i;
    // captionBoundary belongs to the row, so the areas of a row share one height: with inset 8 and
    // a tallest preview of 200 the boundary is 208 and the area 200 high.
    const Rect area{cell.x + i, cell.y + i, imageWidth, captionBoundary - i};
    const DocPreview preview = DocPreview::inArea(doc, area, dotsPerInch);
    if (preview.image)
        context.drawImage(*preview.image, preview.rect);
    else
        drawImageStatus(context, preview.status, preview.statusFrame, i, docMessageAttributes());
    if (!DocCollectionLayout::showsCaptions(height)) return;
    const CaptionTexts texts = captionTexts(doc);
    const double x = cell.x + i;
    // Captions in a row start level, 5 below the boundary; for a boundary of 208 that is 213 from
    // the cell's top.
    double y = cell.y + captionBoundary + 5;
    if (!texts.title.empty())
        y += drawTextDown(context, texts.title, x, y, imageWidth, docTitleAttributes()) + 1;
    if (!texts.descr.empty())
        y += drawTextDown(context, texts.descr, x, y, imageWidth, docDescrAttributes()) + 1;
    drawTextDown(context, texts.pageLine, x, y, imageWidth, docDescrAttributes());
}
