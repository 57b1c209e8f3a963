/*
 * Gives the names that posters and observers of change notifications share, so that both sides use
 * the same text. The text itself is what gets posted, so two names must not share one, and code
 * that spells a text out by hand would no longer match after a change here.
 */
#pragma once

// The system's change notifications, posted under these texts.
namespace NotificationName {
inline constexpr const char* currentDateChanged = "current date changed";
inline constexpr const char* currentTimeOfDayChanged = "current time of day changed";
inline constexpr const char* loadData = "load data";
inline constexpr const char* selectionChanged = "selection changed";
// Its text differs from that of selectionChanged, so the two remain separate notifications.
inline constexpr const char* calendarViewSelectionChanged = "CalendarView selection changed";
inline constexpr const char* schedulesChanged = "schedules changed";
inline constexpr const char* weeklyScheduleChanged = "weekly schedule changed";
inline constexpr const char* refreshStatusChanged = "refresh status changed";
inline constexpr const char* dateRangeChanged = "date range changed";
inline constexpr const char* scheduleNamesChanged = "schedule names changed";
inline constexpr const char* scheduleColorsChanged = "schedule colors changed";
// DataModel::replaceRinkList does not post this itself when it exchanges the list.
inline constexpr const char* rinkListChanged = "rink list changed";
// Posted by DataModel::removeDeletedRecentRinks, once for each store dropped, with that store's
// notification sender as the sender.
inline constexpr const char* rinkDataRemoved = "rink data removed";
inline constexpr const char* rinkInfoChanged = "rink info changed";
inline constexpr const char* rinkLogoChanged = "rink logo changed";
inline constexpr const char* venuesChanged = "venues changed";
inline constexpr const char* noticesChanged = "notices changed";
inline constexpr const char* coverPhotoChanged = "cover photo changed";
inline constexpr const char* photoCollectionChanged = "photo collection changed";
inline constexpr const char* photoAlbumChanged = "photo album changed";
inline constexpr const char* photoChanged = "photo changed";
inline constexpr const char* photoImageChanged = "photo image changed";
inline constexpr const char* docCollectionChanged = "docCollection changed";
inline constexpr const char* folderChanged = "folder changed";
// Posted by Doc when its PDF, a preview image or a preview's download status changes. The sender
// is that of the rink's store, and the details carry the docID.
inline constexpr const char* docChanged = "doc changed";
inline constexpr const char* errorLogChanged = "error log changed";
inline constexpr const char* checkObservers = "check observers";
inline constexpr const char* documentClosed = "document closed";
inline constexpr const char* documentEditedStatusChanged = "document edited status changed";
} // namespace NotificationName
