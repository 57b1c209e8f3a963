#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"
#include "schedule/TodaySchedulePainter.h"
#include "shell/DeferredReload.h"
#include "sync/records/WeeklySchedule.h"

#include <memory>
#include <string>

class RinkData;
class TimeMarkerView;
class Venue;

// One venue's day as rows down a time axis, with the row under way framed and the current-time
// marker across the columns. Fits the day into its scroll view's height, or scrolls at a set scale
// and follows the current time unless the user scrolled in the last 30 seconds. Loads through a
// deferred reload: a change marks it as awaiting data and queues one "load data". Also made for
// the paper, with no scroll view.
class TodayScheduleView final : public platform::View, platform::InstanceCounted<TodayScheduleView> {
public:
    explicit TodayScheduleView(const platform::Rect& frame = {});
    ~TodayScheduleView() override;

    // The on-screen view, once in its scroll view: observers, the text sizes 12 and 14, a size pass
    // and a load that scrolls to the current time.
    void awakeFromNib();

    // Neither owned; a change reloads.
    void setChosen(const std::shared_ptr<RinkData>& rink, const std::shared_ptr<Venue>& venue);
    std::shared_ptr<RinkData> chosenRink() const { return rink.lock(); }
    // The clock's tick: a new day reloads; a new minute moves the frame, the marker and the scroll.
    void setCurrentDate(DayCode day, int minute);
    DayCode currentDate() const { return date; }
    int currentTime() const { return minuteNow; }
    const ScheduleItem* currentSession() const { return session.get(); }

    bool fitHeight() const { return fit; }
    // Switches the mode, resizing the texts; entering scroll mode scrolls to the current time.
    void setFitHeight(bool fitHeight);
    // Stores the mode with no further effect, for a settings restore.
    void storeFitHeight(bool fitHeight) { fit = fitHeight; }
    double fontSizeFit() const { return sizeFit; }
    void setFontSizeFit(double size);
    double fontSizeScroll() const { return sizeScroll; }
    void setFontSizeScroll(double size);
    // By half a point, up to 36 or down to 9.
    void increaseTextSize();
    void decreaseTextSize();
    // Points per minute in scroll mode; setting it does nothing more.
    double heightScaleFactor = 1.0;
    void setColors(const platform::Color& background, const platform::Color& text);

    void prepareForPrinting();
    void close();
    void needsData();
    void loadData();
    void computeColumnWidths();
    void adjustSize();
    void scrollToCurrentTime(bool animated);

    bool isAwaitingData() const { return reload.isAwaitingData(); }
    bool isClosing() const { return closing; }
    bool forPrinting() const { return printing; }
    const TodayLayout& layout() const { return dayLayout; }
    const ScheduleItems& scheduleItems() const { return items; }
    TimeMarkerView* timeMarkerView() const { return marker.get(); }
    double lastScrolled() const { return scrolledAt; }
    const TodayTextAttributes& textAttributes() const { return attributes; }

    // "TodayScheduleView 3/6/24".
    std::string description() const;
    void setNeedsDisplay() override;
    void setNeedsDisplayInRect(const platform::Rect& rect) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void drawPageBorderWithSize(platform::GraphicsContext& context, platform::Size paperSize) override;

private:
    void observeNotifications();
    double& activeSize() { return fit ? sizeFit : sizeScroll; }
    void setFontSize(double& size, bool active, double value);
    void sizeTexts(double size, double resurfaceScale, bool withResurfaceTime);
    void updateCurrentSession();
    // Redraws the rows under way at two minutes, so that a frame leaves an ended row.
    void redrawRowsUnderWay(int before, int after);
    void updateTimeMarker();

    std::shared_ptr<TimeMarkerView> marker;
    std::weak_ptr<RinkData> rink;
    std::weak_ptr<Venue> venue;
    double sizeFit = 0;
    double sizeScroll = 0;
    bool fit = true;
    platform::Color backgroundColor;
    TodayTextAttributes attributes;
    DayCode date = 0;
    int minuteNow = 0;
    std::shared_ptr<const ScheduleItem> session;
    double scrolledAt = 0;
    TodayLayout dayLayout;
    DeferredReload reload{this};
    bool closing = false;
    bool scrollToNow = false;
    bool printing = false;
    std::shared_ptr<WeeklySchedule> schedule;
    ScheduleItems items;
};
