/*
 * Turns one rink of the description into its media and its encoded data files. Announcements form
 * a chain: master.b1 names main.b1, which lists the notices, the two collections and the schedules
 * files, and each schedules file lists its venue's weekly files. The collections announce the
 * photos, PDFs and previews. Since ServerFolder can announce only what it has written, publish()
 * works from the leaves up to master.b1. Each data file is encoded in memory and written whole,
 * and names inside the files leave out the data path that the folder's own paths need.
 */
#include "publisher/RinkPublisher.h"

#include "publisher/MediaRenderer.h"
#include "publisher/WeekSessions.h"
#include "sync/encoding/DataEncoder.h"

#include <algorithm>
#include <fmt/format.h>

namespace {
// Room for the largest file, so that the encoder never grows (and traces that it did).
constexpr std::int64_t encoderCapacity = 256 * 1024;

const std::string mainFileName = "main.b1";
const std::string noticesFileName = "notices.b1";
const std::string photosFileName = "photoCollection.b1";
const std::string docsFileName = "docCollection.b1";

// Venue 3 and the week of 7 January 2024 give "venue-3_week-2024-01-07.b1". The zero padding keeps
// a venue's files in date order when sorted by name.
std::string weeklyFileName(std::int64_t venueID, DayCode week) {
    return fmt::format("venue-{}_week-{}-{:02}-{:02}.b1", venueID, dayCodeYear(week), dayCodeMonth(week),
                       dayCodeDay(week));
}
} // namespace

// Keeps references to all three arguments, so they must outlive this object.
RinkPublisher::RinkPublisher(const RinkDescription& rink, const PublicationWeeks& weeks, ServerFolder& folder)
    : rink(rink), weeks(weeks), folder(folder) {}

std::string RinkPublisher::dataFile(const std::string& name) const {
    return rink.dataPath + "/" + name;
}

// Versions count from 1: photo 12 has "12-1.jpg", "12-2.jpg" and so on. The photos folder is taken
// from the server's root and not from the data path.
std::string RinkPublisher::photoFile(std::int64_t photoID, std::size_t version) const {
    return fmt::format("{}/{}-{}.jpg", rink.photosFolder, photoID, version);
}

std::string RinkPublisher::previewFile(std::int64_t docID, std::size_t version) const {
    return fmt::format("{}/{}-{}.png", rink.documentsFolder, docID, version);
}

std::string RinkPublisher::documentFile(std::int64_t docID) const {
    return fmt::format("{}/{}.pdf", rink.documentsFolder, docID);
}

// Media come before the collections that announce them. The notices could move, as long as they
// stay ahead of writeMain.
void RinkPublisher::publish() {
    writePhotos();
    writeDocuments();
    std::vector<std::string> schedulesFiles;
    for (const VenueDescription& venue : rink.venues)
        schedulesFiles.push_back(writeSchedules(venue));
    writeNotices();
    writePhotoCollection();
    writeDocCollection();
    writeMain(schedulesFiles);
    writeMaster();
}

// The date is fetched once, for the file's first field and for the folder, so the two agree.
// `body` runs before this call returns, so it may capture the caller's locals by reference. It may
// announce other files but not this one, which the folder learns of only at the end.
void RinkPublisher::writeDataFile(const std::string& name, const std::function<void(DataEncoder&)>& body) {
    const std::string path = dataFile(name);
    const platform::TimeInterval date = folder.dateOf(path);
    DataEncoder encoder = DataEncoder::withCapacity(encoderCapacity);
    encoder.putDouble(date);
    body(encoder);
    folder.write(path, encoder.data(), date);
}

void RinkPublisher::writePhotos() {
    for (const PhotoDescription& photo : rink.photos)
        for (std::size_t n = 1; n <= photo.versions.size(); ++n)
            folder.writeMedia(photoFile(photo.photoID, n),
                              MediaRenderer::photo(photo.photoID, photo.title, photo.versions[n - 1]));
}

// Each document gives one PDF and one preview image per listed size. The previews carry a version
// number in their names, the PDF does not.
void RinkPublisher::writeDocuments() {
    for (const DocumentDescription& document : rink.documents) {
        folder.writeMedia(documentFile(document.docID), MediaRenderer::document(document));
        for (std::size_t n = 1; n <= document.previews.size(); ++n)
            folder.writeMedia(previewFile(document.docID, n),
                              MediaRenderer::documentPreview(document, document.previews[n - 1]));
    }
}

std::string RinkPublisher::writeSchedules(const VenueDescription& venue) {
    std::vector<std::string> weeklyFiles;
    // Both ends are included: 1 week before and 2 after give offsets -1 to 2, hence four files. A
    // week without sessions still gets a file, with a count of 0, so the list of weeks has no
    // gaps.
    for (int offset = -weeks.weeksBefore; offset <= weeks.weeksAfter; ++offset) {
        const std::string name = weeklyFileName(venue.venueID, weeks.week(offset));
        const std::vector<ScheduledSession> sessions = weekSessions(venue, offset);
        writeDataFile(name, [&](DataEncoder& encoder) {
            encoder.putInt(std::int64_t(sessions.size()));
            for (const ScheduledSession& s : sessions) {
                // The casts fix the width of each field: one byte for kind and day, two for start
                // and duration. Values must fit those signed ranges, for example at most 127 for a
                // kind.
                encoder.putInt8(std::int8_t(s.session.kind));
                encoder.putInt8(std::int8_t(s.day));
                encoder.putInt16(std::int16_t(s.session.start));
                encoder.putInt16(std::int16_t(s.session.duration));
                encoder.putString(s.session.subtitle);
                encoder.putString(s.session.note);
            }
        });
        weeklyFiles.push_back(name);
    }
    const std::string name = fmt::format("venue-{}_schedules.b1", venue.venueID);
    writeDataFile(name, [&](DataEncoder& encoder) {
        encoder.putInt(std::int64_t(weeklyFiles.size()));
        for (const std::string& weekly : weeklyFiles) {
            encoder.putString(weekly);
            // The list holds the bare name, but the folder knows the file by its path, so dataFile
            // must be applied for the lookup.
            encoder.putDouble(folder.announceDate(dataFile(weekly)));
        }
    });
    return name;
}

void RinkPublisher::writeNotices() {
    writeDataFile(noticesFileName, [&](DataEncoder& encoder) {
        encoder.putInt(std::int64_t(rink.notices.size()));
        for (const NoticeDescription& notice : rink.notices) {
            encoder.putInt(notice.noticeID);
            // The offset becomes an actual day code here, so the file does not depend on knowing
            // the publication day.
            encoder.putUInt32(weeks.day(notice.dayOffset));
            encoder.putString(notice.summary);
            encoder.putString(notice.detail);
        }
    });
}

// Writes a count, then width, height, file size and date for each version. The files must have
// been written before. `fileOfVersion` gets numbers from 1, and an empty list writes just the 0
// without calling it.
void RinkPublisher::putVersions(DataEncoder& encoder, const std::vector<PixelSize>& versions,
                                const std::function<std::string(std::size_t)>& fileOfVersion) {
    encoder.putInt(std::int64_t(versions.size()));
    for (std::size_t n = 1; n <= versions.size(); ++n) {
        encoder.putDouble(versions[n - 1].width);
        encoder.putDouble(versions[n - 1].height);
        encoder.putInt(folder.announceSize(fileOfVersion(n)));
        encoder.putDouble(folder.announceDate(fileOfVersion(n)));
    }
}

// Shared by the photo collection and the cover in main.b1, so both records have the same layout
// and announce the same values for a photo.
void RinkPublisher::putPhoto(DataEncoder& encoder, const PhotoDescription& photo) {
    encoder.putInt(photo.photoID);
    encoder.putString(photo.title);
    encoder.putString(photo.descr);
    putVersions(encoder, photo.versions, [&](std::size_t n) { return photoFile(photo.photoID, n); });
}

void RinkPublisher::writePhotoCollection() {
    writeDataFile(photosFileName, [&](DataEncoder& encoder) {
        encoder.putInt(std::int64_t(rink.photos.size()));
        for (const PhotoDescription& photo : rink.photos)
            putPhoto(encoder, photo);
        // Albums follow the photos and refer to them by id, so a photo in two albums is still
        // described once.
        encoder.putInt(std::int64_t(rink.albums.size()));
        for (const AlbumDescription& album : rink.albums) {
            encoder.putInt(album.albumID);
            encoder.putString(album.title);
            encoder.putString(album.descr);
            encoder.putInt(std::int64_t(album.photoIDs.size()));
            for (std::int64_t id : album.photoIDs)
                encoder.putInt(id);
        }
    });
}

void RinkPublisher::writeDocCollection() {
    writeDataFile(docsFileName, [&](DataEncoder& encoder) {
        encoder.putInt(std::int64_t(rink.documents.size()));
        for (const DocumentDescription& document : rink.documents) {
            encoder.putInt(document.docID);
            encoder.putString(document.title);
            encoder.putString(document.descr);
            encoder.putInt(document.pageCount);
            // Size and date of the PDF itself; putVersions then adds those of the preview images
            // in the same order.
            encoder.putInt(folder.announceSize(documentFile(document.docID)));
            encoder.putDouble(folder.announceDate(documentFile(document.docID)));
            putVersions(encoder, document.previews,
                        [&](std::size_t n) { return previewFile(document.docID, n); });
        }
        encoder.putInt(std::int64_t(rink.folders.size()));
        // Called docFolder because `folder` is the member that writes the files.
        for (const FolderDescription& docFolder : rink.folders) {
            encoder.putInt(docFolder.folderID);
            encoder.putString(docFolder.title);
            encoder.putString(docFolder.descr);
            encoder.putInt(std::int64_t(docFolder.docIDs.size()));
            for (std::int64_t id : docFolder.docIDs)
                encoder.putInt(id);
        }
    });
}

// `schedulesFiles` holds the names that writeSchedules returned, in venue order. Those files, the
// notices and both collections must be written by now, since their dates are announced here.
void RinkPublisher::writeMain(const std::vector<std::string>& schedulesFiles) {
    writeDataFile(mainFileName, [&](DataEncoder& encoder) {
        // The first and last week are the same bounds that writeSchedules loops over, so they
        // match the weekly files.
        encoder.putUInt32(weeks.firstWeek());
        encoder.putUInt32(weeks.lastWeek());
        encoder.putInt(std::int64_t(rink.venues.size()));
        for (const VenueDescription& venue : rink.venues) {
            encoder.putInt(venue.venueID);
            encoder.putInt8(std::int8_t(venue.kind));
            encoder.putString(venue.name);
            encoder.putString(venue.note);
            encoder.putInt(venue.displayOrder);
        }
        // The three fixed files come first, then one schedules file per venue; a rink with two
        // venues lists five.
        std::vector<std::string> files{noticesFileName, photosFileName, docsFileName};
        files.insert(files.end(), schedulesFiles.begin(), schedulesFiles.end());
        encoder.putInt(std::int64_t(files.size()));
        for (const std::string& name : files) {
            encoder.putString(name);
            encoder.putDouble(folder.announceDate(dataFile(name)));
        }
        encoder.putString(rink.photosFolder);
        encoder.putString(rink.documentsFolder);
        // The cover photo record is always there; a rink without one sends an empty record.
        const auto cover =
            std::find_if(rink.photos.begin(), rink.photos.end(),
                         [&](const PhotoDescription& p) { return rink.coverPhotoID == p.photoID; });
        // A cover id that matches no photo also ends in the empty record. The temporary lives
        // until putPhoto returns, so passing it by reference is fine.
        putPhoto(encoder, cover != rink.photos.end() ? *cover : PhotoDescription{});
    });
}

// Does not use writeDataFile, because master.b1 starts with a name and holds no date of its own.
// It comes last since it announces main.b1.
void RinkPublisher::writeMaster() {
    DataEncoder encoder = DataEncoder::withCapacity(encoderCapacity);
    encoder.putString(mainFileName);
    encoder.putDouble(folder.announceDate(dataFile(mainFileName)));
    folder.write(dataFile("master.b1"), encoder.data(), std::nullopt);
}
