/*
 * Builds the bytes of a rink's data files from plain values, field by field in the order in which
 * a decoder reads them. The format has no field names, so a field that is moved, left out or
 * written with another width shifts whatever follows it. A list is written as a count and then its
 * items, in the order given and without a check for duplicates or unknown IDs.
 */
#pragma once

#include "sync/encoding/DataEncoder.h"
#include "sync/files/MainFile.h"

#include <string>
#include <utility>
#include <vector>

// Bodies of a rink's data files written with the project's encoder, for the cases that the
// publisher never writes (unsorted lists, strange names, broken files).
namespace fixture {

// Shared by photos and documents. An empty list still writes its count of 0, because the reader
// takes the next value as a count in any case.
inline void putVersions(DataEncoder& encoder, const std::vector<ImageVersion>& versions) {
    encoder.putInt(std::int64_t(versions.size()));
    for (const ImageVersion& version : versions) {
        encoder.putDouble(version.size.width);
        encoder.putDouble(version.size.height);
        encoder.putInt(version.fileSize);
        encoder.putDouble(version.fileDate);
    }
}

inline void putPhoto(DataEncoder& encoder, const PhotoRecord& photo) {
    encoder.putInt(photo.photoID);
    encoder.putString(photo.title);
    encoder.putString(photo.descr);
    putVersions(encoder, photo.versions);
}

// The venues come before the list of dated files, and the two folder names before the cover photo.
// Weeks are written as 32-bit day codes, unlike counts and IDs, which go through putInt.
inline platform::Data mainFileBody(const MainFile& file) {
    DataEncoder encoder;
    encoder.putDouble(file.date);
    encoder.putUInt32(file.firstWeek);
    encoder.putUInt32(file.lastWeek);
    encoder.putInt(std::int64_t(file.venues.size()));
    for (const auto& venue : file.venues) {
        encoder.putInt(venue.venueID);
        encoder.putUInt8(std::uint8_t(venue.kind));
        encoder.putString(venue.name);
        encoder.putString(venue.note);
        encoder.putInt(venue.displayOrder);
    }
    encoder.putInt(std::int64_t(file.files.size()));
    for (const auto& entry : file.files) {
        encoder.putString(entry.name);
        encoder.putDouble(entry.date);
    }
    encoder.putString(file.photosFolder);
    encoder.putString(file.documentsFolder);
    putPhoto(encoder, file.coverPhoto);
    return encoder.data();
}

// The date is the one announced for the main file; the master file has none of its own.
inline platform::Data masterFileBody(const std::string& mainFileName, platform::TimeInterval date) {
    DataEncoder encoder;
    encoder.putString(mainFileName);
    encoder.putDouble(date);
    return encoder.data();
}

// The first date belongs to the schedules file itself, those in the entries to the weekly files
// they name.
inline platform::Data schedulesFileBody(platform::TimeInterval date, const std::vector<DatedFile>& entries) {
    DataEncoder encoder;
    encoder.putDouble(date);
    encoder.putInt(std::int64_t(entries.size()));
    for (const auto& entry : entries) {
        encoder.putString(entry.name);
        encoder.putDouble(entry.date);
    }
    return encoder.data();
}

// An album or a folder: its ID and the IDs it lists.
struct IdGroup {
    std::int64_t id;
    std::vector<std::int64_t> members;
};

// Albums may list IDs that photoIDs lacks, so a test can see how a reader treats them.
inline platform::Data photoCollectionBody(platform::TimeInterval date,
                                          const std::vector<std::int64_t>& photoIDs,
                                          const std::vector<IdGroup>& albums) {
    DataEncoder encoder;
    encoder.putDouble(date);
    encoder.putInt(std::int64_t(photoIDs.size()));
    // A photo gets one version of 32 by 24 pixels and 100 bytes, dated like the collection, and a
    // title made from its ID, such as "photo 14".
    for (const std::int64_t id : photoIDs)
        putPhoto(encoder,
                 PhotoRecord{id, "photo " + std::to_string(id), "", {ImageVersion{{32, 24}, 100, date}}});
    encoder.putInt(std::int64_t(albums.size()));
    for (const auto& album : albums) {
        encoder.putInt(album.id);
        encoder.putString("album " + std::to_string(album.id));
        encoder.putString("");
        encoder.putInt(std::int64_t(album.members.size()));
        for (const std::int64_t id : album.members)
            encoder.putInt(id);
    }
    return encoder.data();
}

inline platform::Data docCollectionBody(platform::TimeInterval date, const std::vector<std::int64_t>& docIDs,
                                        const std::vector<IdGroup>& folders) {
    DataEncoder encoder;
    encoder.putDouble(date);
    encoder.putInt(std::int64_t(docIDs.size()));
    for (const std::int64_t id : docIDs) {
        encoder.putInt(id);
        encoder.putString("document " + std::to_string(id));
        encoder.putString("");
        // One page and 1000 bytes, then the date of the PDF, followed by an empty list of
        // previews.
        encoder.putInt(1);
        encoder.putInt(1000);
        encoder.putDouble(date);
        putVersions(encoder, {});
    }
    encoder.putInt(std::int64_t(folders.size()));
    for (const auto& folder : folders) {
        encoder.putInt(folder.id);
        encoder.putString("folder " + std::to_string(folder.id));
        encoder.putString("");
        encoder.putInt(std::int64_t(folder.members.size()));
        for (const std::int64_t id : folder.members)
            encoder.putInt(id);
    }
    return encoder.data();
}

} // namespace fixture
