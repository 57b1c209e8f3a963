/*
 * Shows the rinks as rows with a logo and a name, and lets the mouse or the arrow keys select one.
 * loadData copies the model's list into rows, and drawing, hit testing and key handling all index
 * that copy. The selection is a weak pointer that is looked up in rows when a position is needed,
 * so it does not depend on the order of the list. Mouse and keys both end in selectRink, which
 * scrolls, redraws and posts the change. While a load is awaited, drawing and redraw requests are
 * held back until loadData has run.
 */
#include "mainwindow/RinkListView.h"

#include "mainwindow/RinkListLayout.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "shell/ViewScrolling.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/RinkInfo.h"

#include <algorithm>
#include <mutex>

using platform::Notification;
using platform::NotificationCenter;
using platform::Rect;
using platform::TextAttributes;

namespace {

const TextAttributes& rinkNameAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(13), platform::Color::labelColor(),
                                           leftParagraphStyle()};
    return attributes;
}

// Differs from rinkNameAttributes in colour only, so drawRect can measure with one and draw with
// either.
const TextAttributes& selectedRinkNameAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(13), platform::Color::white(),
                                           leftParagraphStyle()};
    return attributes;
}

// The logo box ends at 8 + 64 = 72, so the name starts 12 points after it. The margins add 8 on
// the right: 84 + 8 = 92.
constexpr double nameLeft = 84;
constexpr double nameMargins = 92;

} // namespace

RinkListView::RinkListView(const Rect& frame) : View(frame) {
    setAcceptsFirstResponder(true);
}

RinkListView::~RinkListView() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

void RinkListView::awakeFromNib() {
    auto& center = NotificationCenter::defaultCenter();
    // The window may change main while the view is not its first responder: only a selection shows it.
    const auto mainChanged = [this](const Notification& notification) {
        if (notification.object == window() && selectedRink()) setNeedsDisplay();
    };
    center.addObserver(this, platform::Window::didBecomeMainNotification, nullptr, mainChanged);
    center.addObserver(this, platform::Window::didResignMainNotification, nullptr, mainChanged);
    // The superview is read once, here, so the view must already sit in its container when this
    // runs.
    center.addObserver(this, platform::View::frameDidChangeNotification, superview(),
                       [this](const Notification&) { adjustSize(); });
    reload.observe([this] { loadData(); });
    center.addObserver(this, NotificationName::rinkListChanged, nullptr,
                       [this](const Notification&) { needsData(); });
    // Rows have a fixed height, so a changed name or logo moves nothing and a redraw is enough.
    for (const char* name : {NotificationName::rinkInfoChanged, NotificationName::rinkLogoChanged})
        center.addObserver(this, name, nullptr, [this](const Notification&) { setNeedsDisplay(); });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const Notification&) { checkObservers("RinkListView"); });
    // Gives the view its container's size before the first load has run.
    adjustSize();
    needsData();
}

// Worked out anew for each drawing instead of being stored, so a change of first responder or main
// window needs only a redraw to show.
bool RinkListView::isActive() const {
    const platform::Window* host = window();
    return host && host->isMainWindow() && host->firstResponder() == this;
}

void RinkListView::close() {
    NotificationCenter::defaultCenter().removeObserver(this);
    // Turns away a load that was requested before the close, and any later drawing.
    closing = true;
}

void RinkListView::needsData() {
    if (!closing) reload.needsData(true);
}

// A list that arrives or grows while the sidebar keeps its size must become scrollable at once.
void RinkListView::loadData() {
    if (closing) return;
    // Must precede setNeedsDisplay, which drops requests while data is awaited.
    reload.loadStarted();
    const DataModel* model = dataModel();
    // Without a model the list becomes empty. The shared pointers keep the listed rinks alive
    // until the next load, even if the model lets go of them earlier.
    rows = model ? model->rinkList() : std::vector<std::shared_ptr<RinkInfo>>();
    adjustSize();
    setNeedsDisplay();
}

void RinkListView::adjustSize() {
    const View* clip = superview();
    if (!clip) return;
    const Rect visible = clip->bounds();
    const double height = RinkListLayout::listHeight(rows.size(), visible.height);
    const Rect current = frame();
    // Skips setFrame when the size already fits, as it does when a reload brings the same number
    // of rows.
    if (current.width == visible.width && current.height == height) return;
    setFrame({current.x, current.y, visible.width, height});
}

void RinkListView::setNeedsDisplay() {
    if (!reload.isAwaitingData()) View::setNeedsDisplay();
}

void RinkListView::setNeedsDisplayInRect(const Rect& rect) {
    if (!reload.isAwaitingData()) View::setNeedsDisplayInRect(rect);
}

void RinkListView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (closing || reload.isAwaitingData()) return;
    context.setFillColor(contentBackgroundColor());
    context.fillRect(dirtyRect);
    const auto chosen = selectedRink();
    const bool active = isActive();
    const bool dark = effectiveAppearance() == platform::Appearance::Name::dark;
    const double textWidth = bounds().width - nameMargins;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        RinkInfo& rink = *rows[row];
        const double y = RinkListLayout::rowHeight * double(row);
        const bool isSelected = rows[row] == chosen;
        if (isSelected) {
            context.setFillColor(active ? selectedContentColor() : inactiveSelectedContentFillColor());
            context.fillRect({0, y, bounds().width, RinkListLayout::rowHeight});
        }
        // A selected row takes the dark logo in light appearance too, because the selection colour
        // lies behind it.
        const auto logo = isSelected || dark ? rink.darkLogoImage() : rink.logoImage();
        if (logo && logo->isValid())
            context.drawImage(*logo, RinkListLayout::logoRect(y, logo->pixelWidth(), logo->pixelHeight()));
        std::string name;
        {
            // The lock covers only the copying of the name; measuring and drawing then work on the
            // copy without holding it.
            std::lock_guard lock(dataModel()->rinkListLock());
            name = rink.name;
        }
        const TextAttributes& attributes = isSelected ? selectedRinkNameAttributes() : rinkNameAttributes();
        const double height =
            platform::TextLayout::boundingRectWithSize(name, {textWidth, 0}, rinkNameAttributes(),
                                                       platform::usesLineFragmentOrigin)
                .height;
        // Centres the name in its row: a name 16 high starts (76 - 16) * 0.5 = 30 below the top of
        // the row.
        context.drawText(name, {nameLeft, y + (RinkListLayout::rowHeight - height) * 0.5, textWidth, 0},
                         attributes, platform::usesLineFragmentOrigin);
    }
}

void RinkListView::mouseDown(const platform::Event& event) {
    if (!enabled) return;
    const auto row = RinkListLayout::rowAt(event.location.y, rows.size());
    // A click below the last row passes null, which clears the selection.
    selectRink(row ? rows[*row] : nullptr);
}

void RinkListView::keyDown(const platform::Event& event) {
    const char32_t key = event.firstCharacter();
    // Other keys, and all keys while the list is disabled, go on to the base class.
    if (!enabled || (key != platform::FunctionKey::upArrow && key != platform::FunctionKey::downArrow)) {
        View::keyDown(event);
        return;
    }
    if (rows.empty()) return;
    const bool down = key == platform::FunctionKey::downArrow;
    // With nothing selected, down starts at the first row and up at the last.
    if (!selectedRink()) {
        selectRow(down ? 0 : std::ptrdiff_t(rows.size()) - 1);
        return;
    }
    const std::ptrdiff_t row = selectedRow();
    // The selected rink may have left the list in a reload; the arrow keys then do nothing.
    if (row < 0) return;
    // The selection stops at either end and does not wrap around.
    if (down && row + 1 < std::ptrdiff_t(rows.size())) selectRow(row + 1);
    if (!down && row > 0) selectRow(row - 1);
}

// Does not check the row; it must lie within rows, which the tests in keyDown ensure.
void RinkListView::selectRow(std::ptrdiff_t row) {
    selectRink(rows[std::size_t(row)]);
}

std::ptrdiff_t RinkListView::selectedRow() const {
    const auto chosen = selectedRink();
    const auto found = std::find(rows.begin(), rows.end(), chosen);
    // Gives -1 both without a selection and for a selected rink that is not in rows.
    return chosen && found != rows.end() ? found - rows.begin() : -1;
}

void RinkListView::selectRink(const std::shared_ptr<RinkInfo>& rink) {
    // Selecting the same rink again neither scrolls nor posts a notification.
    if (selectedRink() == rink && (rink || selected.expired())) return;
    selected = rink;
    // A rink that is not in rows still becomes the selection; there is just no row to scroll to.
    if (const std::ptrdiff_t row = selectedRow(); row >= 0)
        scrollRangeToVisible(*this, RinkListLayout::rowHeight * double(row), RinkListLayout::rowHeight, true);
    setNeedsDisplay();
    // Posted last, so that observers find the new selection already in place.
    postNotification(NotificationName::selectionChanged, this);
}
