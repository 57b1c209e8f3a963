/*
 * Turns the JSON text of a publication into a Description and checks it on the way.
 * readDescription wraps the root object in JsonFields, and one function per kind of nested object
 * fills the matching struct. They share one problem string that keeps the first failure, so a
 * reader does not stop at a bad field but goes on with placeholder values, and the whole result is
 * dropped at the end if a problem was noted. The reading order matters: week counts come before
 * rinks, a venue's pattern before its changes, and photos and documents before the albums and
 * folders that refer to them.
 */
#include "publisher/DescriptionReader.h"

#include "publisher/JsonFields.h"
#include "sync/dates/DayCode.h"

#include <QColor>
#include <QFile>
#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// Limits a session's duration only; a start may lie beyond it, up to 47:59.
constexpr int minutesPerDay = 1440;
// Applies to each side of photo versions, document previews and logos. The error texts spell the
// number out, as the one for mostPages does, so change them together.
constexpr int largestImageSide = 4096;
constexpr int mostPages = 50;

// The position of a name is the raw value of its SessionKind, since session() casts the index:
// "publicSession" at index 1 becomes SessionKind(1). Keep the order in step with the enum. If
// sessionKindCount grows without a new name here, the last entry is a null pointer, which indexOf
// must not compare.
constexpr std::array<const char*, sessionKindCount> sessionKindNames{
    "resurface",     "publicSession", "privateSession",  "rental",          "freestyle",
    "skatingSchool", "hockeyGame",    "hockeyPractice",  "hockeyStickTime", "hockeyPickup",
    "other",         "synchro",       "privateTraining", "specialEvent",    "groupExerciseClass",
    "otherClass",    "party",         "meeting",         "broomball"};

// Ordered by raw value in the same way: venue() casts the index to VenueKind, so "iceSheet"
// becomes VenueKind(1).
constexpr std::array<const char*, 8> venueKindNames{"other",     "iceSheet",  "artificialIce", "lockerRoom",
                                                    "danceRoom", "partyRoom", "meetingRoom",   "classRoom"};

// The match is exact, including case; the array's length is deduced, so both name tables can use
// it.
template <std::size_t count>
std::optional<int> indexOf(const std::array<const char*, count>& names, const std::string& name) {
    for (std::size_t i = 0; i < count; ++i)
        if (name == names[i]) return int(i);
    return std::nullopt;
}

// Takes the text only as a whole: from_chars stops at the first character that does not fit, so
// "12a" leaves `end` short of the text's end, and a value too large for int sets `problem`. Spaces
// and a leading '+' are refused, but a '-' is accepted, which is why the callers test for negative
// values themselves.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "6:30", "18:05" or, for a start past midnight that belongs to the day before, "24:15".
std::optional<int> minuteOfDay(std::string_view text) {
    const auto colon = text.find(':');
    // Exactly two characters must follow the colon: in "6:30" the colon is at 1 and the size is 4,
    // which leaves 3, whereas "6:5" leaves 2 and is refused.
    if (colon == std::string_view::npos || text.size() - colon != 3) return std::nullopt;
    const auto hours = number(text.substr(0, colon));
    const auto minutes = number(text.substr(colon + 1));
    // Hours run to 47 so that a session after midnight can stay with the day it belongs to:
    // "24:15" becomes 24 * 60 + 15 = 1455.
    if (!hours || !minutes || *hours < 0 || *hours >= 48 || *minutes < 0 || *minutes >= 60)
        return std::nullopt;
    return *hours * 60 + *minutes;
}

// Compares with the abbreviations of the date code instead of a list of its own; the result counts
// from 0 for Sunday, like the groups in weekdays().
std::optional<int> weekday(const std::string& name) {
    for (int day = 0; day < 7; ++day)
        if (name == weekdayAbbreviation(day)) return day;
    return std::nullopt;
}

// One weekday, a list of them, or "daily", "weekdays" or "weekend".
std::vector<int> weekdays(JsonFields& fields, const char* key) {
    static const std::vector<std::pair<std::string, std::vector<int>>> groups{
        {"daily", {0, 1, 2, 3, 4, 5, 6}}, {"weekdays", {1, 2, 3, 4, 5}}, {"weekend", {0, 6}}};
    const QJsonValue value = fields.value(key);
    // A single name is wrapped in an array so that both forms take the same loop. A missing key
    // arrives as a JSON null, whose text is empty and matches no day; the failure noted for it
    // below does not replace the "missing" already recorded.
    const QJsonArray names = value.isArray() ? value.toArray() : QJsonArray{value};
    std::vector<int> days;
    for (const QJsonValue& name : names) {
        const std::string text = name.toString().toStdString();
        const auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == text; });
        if (group != groups.end()) {
            days.insert(days.end(), group->second.begin(), group->second.end());
        } else if (const auto day = weekday(text)) {
            days.push_back(*day);
        } else {
            fields.fail(key, "expected weekdays such as \"Mon\", \"weekdays\", \"weekend\" or \"daily\"");
            return {};
        }
    }
    return days;
}

// Takes the text apart from the key because "start" is required and "cancel" is not, so each
// caller fetches it in its own way. The 0 returned for a bad time is a placeholder that never
// leaves readDescription, as the failure is recorded with it.
int startMinute(JsonFields& fields, const char* key, const std::string& text) {
    const auto minute = minuteOfDay(text);
    if (!minute) fields.fail(key, "expected a time such as \"6:30\" (\"24:15\" past midnight)");
    return minute.value_or(0);
}

// Reads both an entry of the weekly pattern, whose "days" key lies in the same object, and the
// "add" object of a change.
SessionDescription session(JsonFields& fields) {
    SessionDescription session;
    const auto kind = indexOf(sessionKindNames, fields.string("kind"));
    if (!kind && !fields.failed()) fields.fail("kind", "unknown session kind");
    session.kind = SessionKind(kind.value_or(0));
    session.start = startMinute(fields, "start", fields.string("start"));
    session.duration = int(fields.integer("duration"));
    if (session.duration < 1 || session.duration > minutesPerDay)
        fields.fail("duration", "expected 1 to 1440 minutes");
    session.subtitle = fields.optionalString("subtitle");
    session.note = fields.optionalString("note");
    return session;
}

// Packs three or four parts of 16 bits each, the major one highest, so that comparing two results
// as integers compares the versions part by part as long as the major part stays below 0x8000.
// "5.0.9" gives the parts 5, 0, 9 and an added 0, which is 0x0005000000090000.
std::optional<std::int64_t> packedVersion(const std::string& text) {
    std::vector<std::int64_t> parts;
    std::string_view rest = text;
    while (true) {
        const auto dot = rest.find('.');
        // Without a further dot `dot` is npos and substr takes all that is left. An empty part, as
        // in "5..9" or after a trailing dot, is refused by number().
        const auto part = number(rest.substr(0, dot));
        // A part above 0xFFFF would spill into the bits of the part before it.
        if (!part || *part < 0 || *part > 0xFFFF) return std::nullopt;
        parts.push_back(*part);
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (parts.size() < 3 || parts.size() > 4) return std::nullopt;
    // Only the build may be left out; it then counts as 0.
    parts.resize(4, 0);
    return parts[0] << 48 | parts[1] << 32 | parts[2] << 16 | parts[3];
}

std::int64_t version(JsonFields& fields, const char* key) {
    const auto packed = packedVersion(fields.string(key));
    if (!packed && !fields.failed()) fields.fail(key, "expected a version such as \"5.0.9\"");
    return packed.value_or(0);
}

platform::Rgba hexColor(JsonFields& fields, const char* key) {
    // QColor also reads colour names such as "red", and in the eight-digit form "#AARRGGBB" the
    // alpha comes first.
    const QColor color(QString::fromStdString(fields.string(key)));
    if (!color.isValid() && !fields.failed()) fields.fail(key, "expected a colour such as \"#1b4f8a\"");
    return {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

// Components from 0 to 1: red, green, blue, alpha.
platform::Rgba componentColor(JsonFields& fields, const char* key) {
    const QJsonArray values = fields.array(key);
    std::array<double, 4> parts{};
    // The size is checked before the loop touches an element, and the loop ends at the first bad
    // component.
    bool valid = values.size() == 4;
    for (qsizetype i = 0; valid && i < 4; ++i) {
        valid = values[i].isDouble() && values[i].toDouble() >= 0 && values[i].toDouble() <= 1;
        parts[std::size_t(i)] = values[i].toDouble();
    }
    if (!valid) fields.fail(key, "expected [red, green, blue, alpha] from 0 to 1");
    return {parts[0], parts[1], parts[2], parts[3]};
}

std::vector<PixelSize> pixelSizes(JsonFields& fields, const char* key) {
    std::vector<PixelSize> sizes;
    for (const QJsonValue& value : fields.optionalArray(key)) {
        const QJsonArray pair = value.toArray();
        // toInt gives 0 for anything but a whole number, so a string or 12.5 is caught by the
        // range check below, just as a pair of the wrong length is.
        const int width = pair.size() == 2 ? pair[0].toInt() : 0;
        const int height = pair.size() == 2 ? pair[1].toInt() : 0;
        if (width < 1 || height < 1 || width > largestImageSide || height > largestImageSide) {
            fields.fail(key, "expected [width, height] pairs from 1 to 4096 pixels");
            return {};
        }
        sizes.push_back({width, height});
    }
    return sizes;
}

// A relative URL path of plain segments, so that it names a folder below the server's base URL and
// reads the same in a URL and on disk.
bool isPlainPath(const std::string& path) {
    std::string_view rest = path;
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        // The empty segment rules out an empty path, a leading or trailing slash and a doubled
        // one; "." and ".." would let the path point elsewhere. "rinks/101" passes, "/rinks",
        // "rinks/" and "rinks/../x" do not.
        if (segment.empty() || segment == "." || segment == "..") return false;
        // Only characters that need no percent-encoding in a URL are let through. The plain range
        // tests do not depend on the locale, as std::isalnum would.
        const bool plain = std::all_of(segment.begin(), segment.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '_' || c == '.';
        });
        if (!plain) return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

// An optional path may be absent or empty, which means that there is no such folder; a required
// one must pass the check, and an empty one does not.
std::string folderPath(JsonFields& fields, const char* key, bool required) {
    const std::string path = required ? fields.string(key) : fields.optionalString(key);
    if ((required || !path.empty()) && !isPlainPath(path) && !fields.failed())
        fields.fail(key, "expected a relative path of letters, digits, '-', '_' and '.' between '/'");
    return path;
}

// Sorts the records by ID; the file names and the readers' searches need unique IDs of 1 or more.
template <typename Record>
void sortByID(std::vector<Record>& records, std::int64_t Record::*id, JsonFields& fields, const char* key) {
    // Sorting puts equal IDs side by side, so a comparison with the previous record finds each
    // repeat: 3, 1, 3 becomes 1, 3, 3 and the last one is reported. The key serves only for the
    // error text, which names the list rather than the entry.
    std::sort(records.begin(), records.end(),
              [&](const Record& a, const Record& b) { return a.*id < b.*id; });
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].*id < 1) fields.fail(key, "IDs must be 1 or more");
        if (i > 0 && records[i].*id == records[i - 1].*id)
            fields.fail(key, "ID " + std::to_string(records[i].*id) + " is used twice");
    }
}

template <typename Record>
bool containsID(const std::vector<Record>& records, std::int64_t Record::*id, std::int64_t wanted) {
    // A linear search that does not rely on the order of the records.
    return std::any_of(records.begin(), records.end(), [&](const Record& r) { return r.*id == wanted; });
}

// The two week counts are the description's own, needed here to check that each change falls into
// a published week.
VenueDescription venue(JsonFields& fields, int weeksBefore, int weeksAfter) {
    VenueDescription venue;
    venue.venueID = fields.integer("venueID");
    const auto kind = indexOf(venueKindNames, fields.string("kind"));
    if (!kind && !fields.failed()) fields.fail("kind", "unknown venue kind");
    venue.kind = VenueKind(kind.value_or(0));
    venue.name = fields.string("name");
    venue.note = fields.optionalString("note");
    venue.displayOrder = fields.integer("displayOrder");
    venue.resurfaceMinutes = int(fields.optionalInteger("resurfaceMinutes").value_or(0));
    if (venue.resurfaceMinutes < 0 || venue.resurfaceMinutes > 60)
        fields.fail("resurfaceMinutes", "expected 0 to 60");
    // The vector that objects() returns lives until the loop ends, so its elements can be taken by
    // reference. The pattern has to be complete before the changes are read, because each
    // cancellation is looked up in it.
    for (JsonFields& entry : fields.objects("pattern")) {
        PatternEntry pattern;
        pattern.days = weekdays(entry, "days");
        pattern.session = session(entry);
        venue.pattern.push_back(pattern);
    }
    for (JsonFields& entry : fields.objects("changes")) {
        ScheduleChange change;
        change.week = int(entry.integer("week"));
        // Both ends are included: with 2 weeks before and 8 after, -2 to 8 are accepted.
        if (change.week < -weeksBefore || change.week > weeksAfter)
            entry.fail("week", "lies outside the published weeks");
        const auto day = weekday(entry.string("day"));
        if (!day && !entry.failed()) entry.fail("day", "expected a weekday such as \"Mon\"");
        change.day = day.value_or(0);
        // "add" and "cancel" may stand in one change, which then replaces a session by another.
        if (auto added = entry.optionalObject("add")) change.added = session(*added);
        if (const std::string cancel = entry.optionalString("cancel"); !cancel.empty())
            change.cancelStart = startMinute(entry, "cancel", cancel);
        if (!change.added && !change.cancelStart)
            entry.fail("add", "a change adds a session, cancels one or both");
        // A cancellation must name the day and start as the pattern writes them. A session at
        // "24:15" on Friday is cancelled with "Fri" and "24:15" (1455), not with "Sat" and "0:15"
        // (15). An empty cancelStart equals no start, so the search then finds nothing and the
        // check below skips it.
        const bool cancelsPattern =
            std::any_of(venue.pattern.begin(), venue.pattern.end(), [&](const auto& p) {
                return p.session.start == change.cancelStart &&
                       std::find(p.days.begin(), p.days.end(), change.day) != p.days.end();
            });
        if (change.cancelStart && !cancelsPattern)
            entry.fail("cancel", "no session of the pattern starts then");
        venue.changes.push_back(change);
    }
    return venue;
}

// An absent logo is no failure. Problems inside it are reported through its own fields, so the
// message carries the full place, such as "rinks[0].logo.width"; that key stands for both sides of
// the size.
std::optional<LogoDescription> logo(JsonFields& fields, const char* key) {
    auto logoFields = fields.optionalObject(key);
    if (!logoFields) return std::nullopt;
    LogoDescription logo;
    logo.text = logoFields->string("text");
    logo.color = hexColor(*logoFields, "color");
    logo.textColor = hexColor(*logoFields, "textColor");
    logo.size = {int(logoFields->integer("width")), int(logoFields->integer("height"))};
    if (logo.size.width < 1 || logo.size.height < 1 || logo.size.width > largestImageSide ||
        logo.size.height > largestImageSide)
        logoFields->fail("width", "expected a size from 1 to 4096 pixels");
    return logo;
}

void readMedia(JsonFields& fields, RinkDescription& rink) {
    // The values follow the member order of PhotoDescription. A braced list is evaluated from left
    // to right, so the first bad field in that order is the one reported.
    for (JsonFields& entry : fields.objects("photos"))
        rink.photos.push_back({entry.integer("photoID"), entry.string("title"), entry.optionalString("descr"),
                               pixelSizes(entry, "versions")});
    sortByID(rink.photos, &PhotoDescription::photoID, fields, "photos");
    for (JsonFields& entry : fields.objects("albums")) {
        AlbumDescription album{entry.integer("albumID"), entry.string("title"), entry.optionalString("descr"),
                               entry.integers("photoIDs")};
        // Each photo ID is checked against the list read above. An album keeps its IDs in the
        // order of the description, and the albums themselves are not sorted.
        for (std::int64_t id : album.photoIDs)
            if (!containsID(rink.photos, &PhotoDescription::photoID, id))
                entry.fail("photoIDs", "names no photo");
        rink.albums.push_back(album);
    }
    rink.coverPhotoID = fields.optionalInteger("coverPhotoID");
    if (rink.coverPhotoID && !containsID(rink.photos, &PhotoDescription::photoID, *rink.coverPhotoID))
        fields.fail("coverPhotoID", "names no photo");
    for (JsonFields& entry : fields.objects("documents")) {
        DocumentDescription document{entry.integer("docID"), entry.string("title"),
                                     entry.optionalString("descr"), int(entry.integer("pageCount")),
                                     pixelSizes(entry, "previews")};
        // The range starts at 1, so a document without pages is refused.
        if (document.pageCount < 1 || document.pageCount > mostPages)
            entry.fail("pageCount", "expected 1 to 50");
        rink.documents.push_back(document);
    }
    sortByID(rink.documents, &DocumentDescription::docID, fields, "documents");
    for (JsonFields& entry : fields.objects("folders")) {
        FolderDescription folder{entry.integer("folderID"), entry.string("title"),
                                 entry.optionalString("descr"), entry.integers("docIDs")};
        for (std::int64_t id : folder.docIDs)
            if (!containsID(rink.documents, &DocumentDescription::docID, id))
                entry.fail("docIDs", "names no document");
        rink.folders.push_back(folder);
    }
    // A folder is needed only when there is something to put into it. This relies on rink() having
    // read both folder paths before it calls readMedia.
    if (!rink.photos.empty() && rink.photosFolder.empty())
        fields.fail("photosFolder", "missing for the photos");
    if (!rink.documents.empty() && rink.documentsFolder.empty())
        fields.fail("documentsFolder", "missing for the documents");
}

// `description` is still being filled when this runs; only its week counts are used, and
// readDescription reads them first.
RinkDescription rink(JsonFields& fields, const Description& description) {
    RinkDescription rink;
    rink.rinkID = fields.integer("rinkID");
    rink.name = fields.string("name");
    rink.street = fields.string("street");
    rink.city = fields.string("city");
    rink.state = fields.string("state");
    rink.zip = fields.string("zip");
    const auto phone = packPhoneNumber(fields.optionalString("phone"));
    if (!phone) fields.fail("phone", "expected a phone number of 7 or 10 digits");
    rink.phone = phone.value_or(0);
    rink.latitude = fields.number("latitude");
    rink.longitude = fields.number("longitude");
    rink.timeZone = fields.string("timeZone");
    // Qt looks the ID, such as "America/New_York", up in the time zone data it has at run time.
    // The check is left out after an earlier failure, when the text may be just an empty
    // placeholder.
    if (!fields.failed() && !QTimeZone(QByteArray::fromStdString(rink.timeZone)).isValid())
        fields.fail("timeZone", "unknown time zone");
    rink.websiteUrl = fields.optionalString("websiteUrl");
    rink.serverUrl = fields.optionalString("serverUrl");
    rink.dataPath = folderPath(fields, "dataPath", true);
    rink.photosFolder = folderPath(fields, "photosFolder", false);
    rink.documentsFolder = folderPath(fields, "documentsFolder", false);
    rink.logo = logo(fields, "logo");
    rink.darkLogo = logo(fields, "darkLogo");
    for (JsonFields& entry : fields.objects("venues"))
        rink.venues.push_back(venue(entry, description.weeksBefore, description.weeksAfter));
    sortByID(rink.venues, &VenueDescription::venueID, fields, "venues");
    for (JsonFields& entry : fields.objects("notices"))
        rink.notices.push_back({entry.integer("noticeID"), int(entry.integer("dayOffset")),
                                entry.string("summary"), entry.optionalString("detail")});
    readMedia(fields, rink);
    return rink;
}

} // namespace

// `error` must not be null. It is written only when the result is empty and keeps its old content
// on success.
std::optional<Description> readDescription(const std::filesystem::path& file, std::string* error) {
    QFile input(QString::fromStdString(file.string()));
    if (!input.open(QIODevice::ReadOnly)) {
        *error = "cannot read " + file.string();
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &parseError);
    // Malformed text yields a null document, so this one test covers syntax errors as well as a
    // top-level value of another type.
    if (!document.isObject()) {
        *error = file.string() + ": not a JSON object (" + parseError.errorString().toStdString() +
                 " at offset " + std::to_string(parseError.offset) + ")";
        return std::nullopt;
    }
    // The root fields and all nested ones keep a pointer to this string, so it has to outlive
    // them.
    std::string problem;
    JsonFields fields(document.object(), "", &problem);
    Description description;
    description.currentVersion = version(fields, "currentVersion");
    description.minimumVersion = version(fields, "minimumVersion");
    description.updateUrl = fields.string("updateUrl");
    description.weeksBefore = int(fields.integer("weeksBefore"));
    description.weeksAfter = int(fields.integer("weeksAfter"));
    if (description.weeksBefore < 0 || description.weeksBefore > 52)
        fields.fail("weeksBefore", "expected 0 to 52");
    if (description.weeksAfter < 0 || description.weeksAfter > 52)
        fields.fail("weeksAfter", "expected 0 to 52");
    // The order is kept as written, because an entry's position says which kind it names.
    for (JsonFields& entry : fields.objects("sessionKinds"))
        description.sessionKinds.push_back({entry.string("name"), componentColor(entry, "color")});
    for (JsonFields& entry : fields.objects("rinks"))
        description.rinks.push_back(rink(entry, description));
    sortByID(description.rinks, &RinkDescription::rinkID, fields, "rinks");
    // The one place where the checks above take effect: until here they only note the first
    // problem, and a Description with placeholder values must not reach the caller.
    if (!problem.empty()) {
        *error = file.string() + ": " + problem;
        return std::nullopt;
    }
    return description;
}
