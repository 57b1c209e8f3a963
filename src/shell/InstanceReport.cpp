/*
 * Produces the lines of the debug reports. memoryReport walks a fixed table of sections, looks up
 * each class in the instance registry and then adds the counted classes that the table lacks.
 * observersReport instead empties a shared log, posts a notification that asks observers to
 * report, and returns what the log then holds.
 */
#include "shell/InstanceReport.h"

#include "platform/core/InstanceRegistry.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "sync/dates/TextFormat.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"

#include <algorithm>
#include <set>

namespace {

// One row of the table: the label shown and, if needed, the name to look up.
struct Line {
    const char* label;
    // The counted class, when its label differs.
    const char* className = nullptr;
};
// A heading with its rows; the heading is printed even if no row follows.
struct Section {
    const char* heading;
    std::vector<Line> lines;
};

// The order here is the order of the report. The table is built once, at the first call.
const std::vector<Section>& sections() {
    static const std::vector<Section> table{
        {"Model",
         {{"DataModel"},
          {"RinkInfo"},
          {"RinkData"},
          {"Venue"},
          {"WeeklySchedule"},
          {"ScheduleItem"},
          {"Notice"},
          {"PhotoAlbum"},
          {"Photo"},
          {"Folder"},
          {"Doc"}}},
        {"Windows", {{"Window"}, {"KioskWindow"}}},
        {"Window Controllers",
         {{"MainWindowController"},
          {"TodayWindowController"},
          {"ErrorLogWindowController", "LogWindowController"},
          {"DebugWindowController"},
          {"ClockWindowController"},
          {"GlissaraURLWindowController"}}},
        {"Views",
         {{"RinkListView"},
          {"ScheduleHeaderView"},
          {"WeeklyScheduleView"},
          {"DailyScheduleView"},
          {"NoticesView"},
          {"NoticeBannerView"},
          {"GalleryView"},
          {"PhotoView"},
          {"DocCollectionView"},
          {"DocStatusView"},
          {"TimeMarkerView"},
          {"TodayScheduleView"},
          {"WindowPane"},
          {"LogView"},
          {"BoxView"},
          {"InfoView"},
          {"CalendarView"},
          {"PagingView"},
          {"AlbumView"},
          {"ImageDisplayView"}}},
        {"Sheet Controllers", {}},
        {"Other Controllers",
         {{"RefreshPopoverViewController"},
          {"CautionPopoverViewController"},
          {"TodayOptionsPopoverViewController"},
          {"SwipeGestureController"}}},
        {"Other", {{"ErrorLog", "MessageLog"}}},
    };
    return table;
}

} // namespace

void appendReportHeading(const std::string& heading, std::vector<Message>& report) {
    // The empty message sets the section off from the lines before it.
    report.push_back({"", reportHeadingAttributes()});
    report.push_back({heading, reportHeadingAttributes()});
}

void appendInstanceCount(const std::string& label, long count, std::vector<Message>& report) {
    // Classes without live instances get no line.
    if (count < 1) return;
    std::string text = groupedIntegerString(static_cast<std::uint64_t>(count));
    // Right-aligns the counts in ten columns: "42" gets 8 spaces in front, and a longer text is
    // left whole.
    if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
    report.push_back({text + "  " + label, reportLineAttributes()});
}

std::vector<Message> memoryReport() {
    std::vector<Message> report;
    std::set<std::string, std::less<>> named;
    for (const Section& section : sections()) {
        appendReportHeading(section.heading, report);
        for (const Line& line : section.lines) {
            // The row labelled ErrorLog is counted as MessageLog.
            const std::string className = line.className ? line.className : line.label;
            // Recorded under the class name, not the label, or the loop below would list
            // MessageLog a second time.
            named.insert(className);
            // A class the registry does not know counts as 0 and so is left out.
            appendInstanceCount(line.label, platform::InstanceRegistry::liveInstances(className).value_or(0),
                                report);
        }
    }
    // Lets a counted class appear without a row in the table; such lines follow the last section.
    for (const platform::InstanceCount& count : platform::InstanceRegistry::counts())
        if (!named.count(count.className)) appendInstanceCount(count.className, count.liveInstances, report);
    return report;
}

std::vector<Message> observersReport() {
    std::vector<Message>& log = observersLog();
    // Drops the lines of the previous report, which would otherwise show again.
    log.clear();
    appendReportHeading("Observers", log);
    // The observers' lines must be in the log when this call returns, because the copy is made
    // right after it.
    postNotification(NotificationName::checkObservers, nullptr);
    return log;
}
