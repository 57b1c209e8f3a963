#pragma once

#include "publisher/Description.h"
#include "publisher/PublicationWeeks.h"
#include "publisher/ServerFolder.h"

#include <functional>
#include <string>

class DataEncoder;

// Writes one rink's files into the server folder: photos, previews and PDFs below its photos and
// documents folders, and below its data path the weekly and schedules files of each venue, the
// notices, the two collections, "main.b1" and "master.b1"; each file before the files that
// announce it.
class RinkPublisher final {
public:
    RinkPublisher(const RinkDescription& rink, const PublicationWeeks& weeks, ServerFolder& folder);

    void publish();

private:
    std::string dataFile(const std::string& name) const;
    std::string photoFile(std::int64_t photoID, std::size_t version) const;
    std::string previewFile(std::int64_t docID, std::size_t version) const;
    std::string documentFile(std::int64_t docID) const;

    // Writes a data file of the rink: its date, then what `body` puts.
    void writeDataFile(const std::string& name, const std::function<void(DataEncoder&)>& body);
    void writePhotos();
    void writeDocuments();
    // Writes the venue's weekly files and its schedules file; returns the schedules file's name.
    std::string writeSchedules(const VenueDescription& venue);
    void writeNotices();
    void writePhotoCollection();
    void writeDocCollection();
    void writeMain(const std::vector<std::string>& schedulesFiles);
    void writeMaster();

    void putVersions(DataEncoder& encoder, const std::vector<PixelSize>& versions,
                     const std::function<std::string(std::size_t)>& fileOfVersion);
    void putPhoto(DataEncoder& encoder, const PhotoDescription& photo);

    const RinkDescription& rink;
    const PublicationWeeks& weeks;
    ServerFolder& folder;
};
