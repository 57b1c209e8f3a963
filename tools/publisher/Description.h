#pragma once

#include "platform/core/Rgba.h"
#include "sync/dates/PhoneNumber.h"
#include "sync/records/SessionKind.h"
#include "sync/records/ValueTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a sample publication holds, as read from its JSON description. Days are relative to the
// publication day and weeks to the publication week, so that one description serves any day.

struct PixelSize {
    int width = 0;
    int height = 0;
};

struct SessionDescription {
    SessionKind kind = SessionKind::other;
    int start = 0;    // minute of the day; 1440 and more for a start past midnight
    int duration = 0; // minutes
    std::string subtitle;
    std::string note;
};

// A session of the weekly pattern, on each of its weekdays (0 = Sunday).
struct PatternEntry {
    std::vector<int> days;
    SessionDescription session;
};

// A one-off variation of one week: the pattern's session at `cancelStart` is dropped, or `added` is added.
struct ScheduleChange {
    int week = 0; // weeks after the publication week; negative before it
    int day = 0;
    std::optional<int> cancelStart;
    std::optional<SessionDescription> added;
};

struct VenueDescription {
    std::int64_t venueID = 0;
    VenueKind kind = VenueKind::other;
    std::string name;
    std::string note;
    std::int64_t displayOrder = 0;
    // A resurface of this many minutes follows every session that the next one follows by at least
    // as much; 0 for a venue without ice.
    int resurfaceMinutes = 0;
    std::vector<PatternEntry> pattern;
    std::vector<ScheduleChange> changes;
};

struct NoticeDescription {
    std::int64_t noticeID = 0;
    int dayOffset = 0; // days after the publication day
    std::string summary;
    std::string detail;
};

struct PhotoDescription {
    std::int64_t photoID = 0;
    std::string title;
    std::string descr;
    std::vector<PixelSize> versions;
};

struct AlbumDescription {
    std::int64_t albumID = 0;
    std::string title;
    std::string descr;
    std::vector<std::int64_t> photoIDs;
};

struct DocumentDescription {
    std::int64_t docID = 0;
    std::string title;
    std::string descr;
    int pageCount = 0;
    std::vector<PixelSize> previews;
};

struct FolderDescription {
    std::int64_t folderID = 0;
    std::string title;
    std::string descr;
    std::vector<std::int64_t> docIDs;
};

struct LogoDescription {
    std::string text;
    platform::Rgba color;
    platform::Rgba textColor;
    PixelSize size;
};

struct RinkDescription {
    std::int64_t rinkID = 0;
    std::string name;
    std::string street;
    std::string city;
    std::string state;
    std::string zip;
    PackedPhoneNumber phone = 0;
    double latitude = 0;
    double longitude = 0;
    std::string timeZone;
    std::string websiteUrl;
    std::string serverUrl;
    // Below the server URL: the rink's data files, its photos and its documents ("" for none).
    std::string dataPath;
    std::string photosFolder;
    std::string documentsFolder;
    std::optional<LogoDescription> logo;
    std::optional<LogoDescription> darkLogo;
    std::vector<VenueDescription> venues; // ascending by venueID
    std::vector<NoticeDescription> notices;
    std::vector<PhotoDescription> photos; // ascending by photoID
    std::vector<AlbumDescription> albums;
    std::optional<std::int64_t> coverPhotoID;
    std::vector<DocumentDescription> documents; // ascending by docID
    std::vector<FolderDescription> folders;
};

struct SessionKindDefinition {
    std::string name;
    platform::Rgba color;
};

struct Description {
    std::int64_t currentVersion = 0; // packed: major << 48 | minor << 32 | patch << 16 | build
    std::int64_t minimumVersion = 0;
    std::string updateUrl;
    int weeksBefore = 0; // published weeks before and after the publication week
    int weeksAfter = 0;
    std::vector<SessionKindDefinition> sessionKinds; // entry i names the kind of raw value i
    std::vector<RinkDescription> rinks;              // ascending by rinkID
};
