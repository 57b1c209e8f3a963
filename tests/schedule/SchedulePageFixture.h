#pragma once

#include "ScheduleInk.h"
#include "ScheduleRinkTest.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "schedule/ScheduleWindowProtocol.h"
#include "schedule/TimeAxis.h"
#include "shell/PagingView.h"

#include "platform/ui/detail/ViewWidget.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace fixture {

// Sunday 3 March 2024, the publication's week, its Wednesday, the publication's day, and the rink's
// venue of the smallest display order.
inline const DayCode publicationWeek = makeDayCode(2024, 3, 3);
inline const DayCode wednesday = makeDayCode(2024, 3, 6);
constexpr std::int64_t mainRinkID = 7;

// A mouse move over the widget to that point, with no button held.
inline void moveMouse(QWidget* widget, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// The main window as a pager's schedule pages of type Page see it: it fills the pages with the
// dates around displayDate and records what the pages ask of it.
template <class Page>
class FakeScheduleWindowBase : public ScheduleWindowProtocol, public PagingViewDelegateProtocol {
public:
    bool fitVertically() const override { return fit; }
    double fontSize() const override { return 9; }
    std::shared_ptr<RinkData> currentRinkData() const override { return rink; }
    PagingView* schedulePager() const override { return pager; }
    void scheduleHeaderNeedsDisplay() override { ++headerRedraws; }
    bool isItemInfoShown() const override { return itemInfoShown; }
    void setItemInfo(const std::string& text) override { itemInfo = text; }
    // Widens the shared range to the current page's, as the main window does.
    void syncScheduleDayRange() override {
        ++rangeSyncs;
        const DayRange needed = static_cast<Page*>(pager->currView())->dayRange();
        range = {std::min(range.startOfDay, needed.startOfDay), std::max(range.endOfDay, needed.endOfDay)};
        for (PagedView* page : pager->pagedViews())
            static_cast<Page*>(page)->setAxisRange(range);
        pager->layoutPages();
    }

    std::shared_ptr<PagedView> newPagedViewForPagingView(PagingView&) override {
        return std::make_shared<Page>();
    }
    void loadView(PagedView& page, PagingView& pager, int offset) override {
        this->reloadView(page, pager, offset);
        static_cast<Page&>(page).setCurrentDate(today, minute);
    }
    bool pagesBeforeCurrentForPagingView(PagingView&) override { return true; }
    bool pagesAfterCurrentForPagingView(PagingView&) override { return true; }

    std::shared_ptr<RinkData> rink;
    DayCode displayDate = wednesday;
    DayCode today = wednesday;
    int minute = 0;
    bool fit = true;
    PagingView* pager = nullptr;
    int headerRedraws = 0;
    bool itemInfoShown = true;
    std::string itemInfo = "unchanged";
    int rangeSyncs = 0;
    DayRange range = pageLeastRange;
};

// The schedule pages of type Page of the fixture's rink in a pager in a scroll view of a window of
// that size, filled by a Window.
template <class Page, class Window> class SchedulePageTest : public ScheduleRinkTest {
protected:
    explicit SchedulePageTest(platform::Size size)
        : window({40, 40, size.width, size.height}),
          scrollView(std::make_shared<platform::ScrollView>(platform::Rect{0, 0, size.width, size.height})),
          pager(std::make_shared<PagingView>(platform::Rect{0, 0, size.width, size.height})) {}

    void SetUp() override {
        ScheduleRinkTest::SetUp();
        window.setContentView(scrollView);
        scrollView->setDocumentView(pager);
        pager->awakeFromNib();
        pager->setDelegate(&controller);
        controller.pager = pager.get();
        controller.rink = rink;
    }
    void TearDown() override {
        pager->close();
        window.setContentView(nullptr);
        controller.rink.reset();
        ScheduleRinkTest::TearDown();
    }

    // Makes the pages around displayDate and waits until the current one has its sessions.
    void showPages() {
        pager->resetPages();
        pager->setVisible(true);
        ASSERT_TRUE(support::runLoopUntil([&] {
            settle(*rink);
            return !page().isAwaitingData() && !page().scheduleItems().empty();
        }));
    }
    Page& page() const { return static_cast<Page&>(*pager->currView()); }
    QImage render() const { return page().widget()->grab().toImage(); }

    platform::Window window;
    std::shared_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<PagingView> pager;
    Window controller;
};

} // namespace fixture
