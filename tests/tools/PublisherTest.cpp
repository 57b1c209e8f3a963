/*
 * Publishes the sample description, reads the result back and compares the two, then covers
 * refused breakages, rejected descriptions and the rules for a week's sessions. ServerWalk starts
 * at root.b1 and follows the names it finds down to the weekly files, recording announcements in
 * the order it meets them. The fixture publishes and walks once for its suite, and its tests only
 * read that shared result; a test that needs another publication makes it in a folder of its own.
 * The order of the walk matters, because one test compares two walks entry by entry.
 */
#include "publisher/Publisher.h"
#include "publisher/WeekSessions.h"
#include "support/FakeRinkStore.h"
#include "sync/dates/DayCode.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/local/LocalFiles.h"
#include "sync/records/SessionKind.h"
#include "sync/records/Venue.h"
#include "sync/records/WeeklySchedule.h"

#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

const fs::path sampleDescription = GLISSARA_SAMPLE_DESCRIPTION;
// 2025-01-08 12:00 UTC, a Wednesday; the tests run in UTC.
constexpr platform::TimeInterval publicationTime = 758030400;
// The Sunday that starts the week of publicationTime. That time counts seconds from the start of
// 2001 in UTC: 8773 days * 86400 + 43200 = 758030400.
const DayCode publicationWeek = makeDayCode(2025, 1, 5);
const std::string serverUrl = "http://127.0.0.1:8123/glissara";

// A missing file gives empty data, on which a decoder fails at its first read.
platform::Data bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return platform::Data(std::istreambuf_iterator<char>(in), {});
}

// The generated comparison covers the six members and is exact, also for the date, so two walks
// agree only if the same values were announced.
struct Announcement {
    std::string by;   // the announcing file
    std::string path; // the announced file
    double date = 0;
    // Empty for data files, which are announced by date alone.
    std::optional<std::int64_t> size;
    std::optional<QSize> pixels;           // image versions
    std::optional<std::int64_t> pageCount; // PDFs
    bool operator==(const Announcement&) const = default;
};

// Holds the raw numbers from the file instead of record types, so that a value out of range
// reaches the checks unchanged. The time is in minutes from the start of the day and may pass
// 1440.
struct Session {
    int kind = 0;
    int day = 0;
    int time = 0;
    int duration = 0;
};

struct WeeklyFile {
    std::string path;
    // Taken from the file's name, as the content holds no week.
    DayCode week = 0;
    std::vector<Session> sessions;
};

// Filled in two steps: the rink list gives the ID, time zone, server URL and data path, and the
// rink's own files give the weeks.
struct RinkFiles {
    std::int64_t rinkID = 0;
    std::string timeZone;
    std::string serverUrl;
    std::string dataPath;
    DayCode firstWeek = 0;
    DayCode lastWeek = 0;
    std::map<std::int64_t, std::vector<WeeklyFile>> weeklyFiles; // by venue, in schedules order
};

// Reads a published folder the way a client walks it, from root.b1 down, collecting every
// announcement and every data file that does not decode exactly to its end.
class ServerWalk final {
public:
    // The walk runs in the constructor's body, when the members are already initialised, so a
    // finished object holds the complete result. Problems are collected and do not stop it.
    explicit ServerWalk(fs::path root) : root(std::move(root)) { walkRoot(); }

    std::vector<Announcement> announcements;
    std::vector<RinkFiles> rinks;
    std::vector<std::string> problems;
    std::int64_t currentVersion = 0;
    std::int64_t minimumVersion = 0;
    std::vector<std::pair<std::string, platform::Rgba>> sessionKinds;

private:
    DataDecoder open(const std::string& path) {
        // A missing file leaves an empty decoder: the loops over it end at once, and checkEnd adds
        // a second entry for the same path.
        if (!fs::is_regular_file(root / path)) problems.push_back(path + " is missing");
        return DataDecoder(bytesOf(root / path));
    }

    void checkEnd(const DataDecoder& decoder, const std::string& path) {
        // Covers both ways to differ: a file that ends too soon makes the decoder fail, and one
        // with bytes left over leaves the index below the byte count.
        if (decoder.failed() || decoder.bufferIndex() != decoder.byteCount())
            problems.push_back(path + " does not decode to its end");
    }

    // Counts guard the loops: a failed decoder reads zeros, never the end of a huge count.
    static bool more(const DataDecoder& decoder, std::int64_t i, std::int64_t count) {
        return i < count && !decoder.failed();
    }

    // The local decoder hides the member of the same name, while open() still uses the folder.
    void walkRoot() {
        DataDecoder root = open("root.b1");
        currentVersion = root.getInt64();
        minimumVersion = root.getInt64();
        root.getInt64();
        root.getInt64();
        root.getString();
        // The names are kept until the list has been read to its end. The files are opened after
        // that, so the announcements of root.b1 come first.
        std::vector<std::string> names;
        for (std::int64_t i = 0, n = root.getInt(); more(root, i, n); ++i) {
            names.push_back(root.getString());
            announcements.push_back({"root.b1", names.back(), root.getDouble(), {}, {}, {}});
        }
        checkEnd(root, "root.b1");
        for (const std::string& name : names) {
            if (name == "defs.b1") walkDefs();
            if (name == "rinks.b1") walkRinks();
        }
    }

    void walkDefs() {
        DataDecoder defs = open("defs.b1");
        defs.getDouble();
        for (std::int64_t i = 0, n = defs.getInt(); more(defs, i, n); ++i) {
            // Braces fix the order of the four reads from left to right. As arguments in
            // parentheses they could be evaluated in another order, and the parts of the colour
            // would change places.
            const platform::Rgba color{defs.getDouble(), defs.getDouble(), defs.getDouble(),
                                       defs.getDouble()};
            // The colour is stored before the name, so it has been read in the statement above.
            sessionKinds.emplace_back(defs.getString(), color);
        }
        checkEnd(defs, "defs.b1");
    }

    // A logo is a flag, followed by a date and a size only if the flag is set. Returning on a
    // false flag leaves the decoder at the next field.
    void announceLogo(DataDecoder& list, std::int64_t rinkID, const char* suffix) {
        if (!list.getBool()) return;
        const double date = list.getDouble();
        const std::int64_t size = list.getInt();
        // The name is not stored but derived from the rink's ID and the suffix, as in
        // logos/101-dark.png. No pixels are announced either.
        announcements.push_back(
            {"rinks.b1", "logos/" + std::to_string(rinkID) + suffix + ".png", date, size, {}, {}});
    }

    void walkRinks() {
        DataDecoder list = open("rinks.b1");
        list.getDouble();
        for (std::int64_t i = 0, n = list.getInt(); more(list, i, n); ++i) {
            RinkFiles rink;
            rink.rinkID = list.getInt();
            for (int text = 0; text < 5; ++text)
                list.getString();
            list.getUInt64();
            list.getDouble();
            list.getDouble();
            rink.timeZone = list.getString();
            list.getString();
            rink.serverUrl = list.getString();
            rink.dataPath = list.getString();
            announceLogo(list, rink.rinkID, "");
            announceLogo(list, rink.rinkID, "-dark");
            rinks.push_back(rink);
        }
        checkEnd(list, "rinks.b1");
        // Goes by reference, since the weeks are added to the stored entries. The vector no longer
        // grows at this point, so the references stay valid.
        for (RinkFiles& rink : rinks)
            walkRink(rink);
    }

    // The master file has a fixed name below the data path; the main file's name comes from inside
    // it and has to be read before the date that follows it.
    void walkRink(RinkFiles& rink) {
        const std::string masterPath = rink.dataPath + "/master.b1";
        DataDecoder master = open(masterPath);
        const std::string mainPath = rink.dataPath + "/" + master.getString();
        announcements.push_back({masterPath, mainPath, master.getDouble(), {}, {}, {}});
        checkEnd(master, masterPath);
        walkMain(rink, mainPath);
    }

    // Serves the cover photo as well as the photos of a collection. Version files are numbered
    // from 1, so the second version of photo 11 is 11-2.jpg; more() counts from 0 and therefore
    // gets n - 1.
    void readPhoto(DataDecoder& file, const std::string& by, const std::string& folder) {
        const std::int64_t photoID = file.getInt();
        file.getString();
        file.getString();
        for (std::int64_t n = 1, k = file.getInt(); more(file, n - 1, k); ++n) {
            // The width is read in a statement of its own, because the order in which the two
            // arguments of QSize are evaluated is not fixed. With both reads inside the call,
            // width and height could change places.
            const int width = int(file.getDouble());
            const QSize pixels(width, int(file.getDouble()));
            const std::int64_t size = file.getInt();
            const std::string path =
                folder + "/" + std::to_string(photoID) + "-" + std::to_string(n) + ".jpg";
            announcements.push_back({by, path, file.getDouble(), size, pixels, {}});
        }
    }

    // The dated file names are stored before the folders that the photo and document files need,
    // so the names are collected first and followed at the end.
    void walkMain(RinkFiles& rink, const std::string& path) {
        DataDecoder main = open(path);
        main.getDouble();
        rink.firstWeek = main.getUInt32();
        rink.lastWeek = main.getUInt32();
        for (std::int64_t i = 0, n = main.getInt(); more(main, i, n); ++i) {
            main.getInt();
            main.getInt8();
            main.getString();
            main.getString();
            main.getInt();
        }
        std::vector<std::string> names;
        for (std::int64_t i = 0, n = main.getInt(); more(main, i, n); ++i) {
            names.push_back(main.getString());
            announcements.push_back({path, rink.dataPath + "/" + names.back(), main.getDouble(), {}, {}, {}});
        }
        const std::string photosFolder = main.getString();
        const std::string documentsFolder = main.getString();
        // Versions announced here can be announced again by the photo collection, with the same
        // path.
        readPhoto(main, path, photosFolder);
        checkEnd(main, path);
        for (const std::string& name : names) {
            const std::string file = rink.dataPath + "/" + name;
            long long venueID = 0;
            // %n stores how many characters were matched and does not count in sscanf's result. It
            // stays 0 when the text after the number differs, so comparing it with the name's size
            // accepts whole names only: "venue-1_schedules.b1" gives 20 of 20, and one more
            // character at the end gives 20 of 21.
            int length = 0;
            if (name == "notices.b1")
                walkNotices(file);
            else if (name == "photoCollection.b1")
                walkPhotos(file, photosFolder);
            else if (name == "docCollection.b1")
                walkDocuments(file, documentsFolder);
            else if (std::sscanf(name.c_str(), "venue-%lld_schedules.b1%n", &venueID, &length) == 1 &&
                     std::size_t(length) == name.size())
                walkSchedules(rink, venueID, file);
            else
                problems.push_back(path + " lists the unknown file " + name);
        }
    }

    // Decoded for the layout only, as nothing in the notices announces another file.
    void walkNotices(const std::string& path) {
        DataDecoder notices = open(path);
        notices.getDouble();
        for (std::int64_t i = 0, n = notices.getInt(); more(notices, i, n); ++i) {
            notices.getInt();
            notices.getUInt32();
            notices.getString();
            notices.getString();
        }
        checkEnd(notices, path);
    }

    // Albums and folders share this layout: an ID, two texts and a counted list of IDs.
    static void readIDList(DataDecoder& file) {
        file.getInt();
        file.getString();
        file.getString();
        for (std::int64_t i = 0, n = file.getInt(); more(file, i, n); ++i)
            file.getInt();
    }

    // The photos come first and add announcements; the albums after them refer to photos by ID and
    // add none.
    void walkPhotos(const std::string& path, const std::string& folder) {
        DataDecoder photos = open(path);
        photos.getDouble();
        for (std::int64_t i = 0, n = photos.getInt(); more(photos, i, n); ++i)
            readPhoto(photos, path, folder);
        for (std::int64_t i = 0, n = photos.getInt(); more(photos, i, n); ++i)
            readIDList(photos);
        checkEnd(photos, path);
    }

    void walkDocuments(const std::string& path, const std::string& folder) {
        DataDecoder documents = open(path);
        documents.getDouble();
        for (std::int64_t i = 0, n = documents.getInt(); more(documents, i, n); ++i) {
            // Kept as text because it starts the names of the PDF and its previews, as in 21.pdf
            // and 41-1.png.
            const std::string docID = std::to_string(documents.getInt());
            documents.getString();
            documents.getString();
            const std::int64_t pageCount = documents.getInt();
            const std::int64_t size = documents.getInt();
            // The page count marks this announcement as a PDF; the test of images and PDFs tells
            // the two apart by it.
            announcements.push_back(
                {path, folder + "/" + docID + ".pdf", documents.getDouble(), size, {}, pageCount});
            // Previews are numbered from 1 like photo versions but are PNG files. A document
            // without previews has a count of 0.
            for (std::int64_t v = 1, k = documents.getInt(); more(documents, v - 1, k); ++v) {
                const int width = int(documents.getDouble());
                const QSize pixels(width, int(documents.getDouble()));
                const std::int64_t previewSize = documents.getInt();
                announcements.push_back({path,
                                         folder + "/" + docID + "-" + std::to_string(v) + ".png",
                                         documents.getDouble(),
                                         previewSize,
                                         pixels,
                                         {}});
            }
        }
        for (std::int64_t i = 0, n = documents.getInt(); more(documents, i, n); ++i)
            readIDList(documents);
        checkEnd(documents, path);
    }

    void walkSchedules(RinkFiles& rink, std::int64_t venueID, const std::string& path) {
        DataDecoder schedules = open(path);
        schedules.getDouble();
        for (std::int64_t i = 0, n = schedules.getInt(); more(schedules, i, n); ++i) {
            const std::string name = schedules.getString();
            const std::string file = rink.dataPath + "/" + name;
            // Recorded before the name is checked, so the announcement is kept even when the entry
            // becomes a problem and its file is not opened.
            announcements.push_back({path, file, schedules.getDouble(), {}, {}, {}});
            long long venue = 0;
            int year = 0, month = 0, day = 0, length = 0;
            // Four numbers have to be read, the whole name used up and the venue be the one of the
            // schedules file. %d reads "08" as 8, where %i would take the leading zero for octal.
            // The name "venue-1_week-2025-01-05.b1" gives venue 1 and 5 January 2025.
            if (std::sscanf(name.c_str(), "venue-%lld_week-%d-%d-%d.b1%n", &venue, &year, &month, &day,
                            &length) != 4 ||
                std::size_t(length) != name.size() || venue != venueID) {
                problems.push_back(path + " lists " + name);
                continue;
            }
            // Appending keeps the order of the schedules file, which the test of the week range
            // compares.
            rink.weeklyFiles[venueID].push_back(walkWeekly(file, makeDayCode(year, month, day)));
        }
        checkEnd(schedules, path);
    }

    WeeklyFile walkWeekly(const std::string& path, DayCode week) {
        WeeklyFile weekly{path, week, {}};
        DataDecoder file = open(path);
        file.getDouble();
        for (std::int64_t i = 0, n = file.getInt(); more(file, i, n); ++i) {
            Session session;
            // Kind and day take one byte each, time and duration two. Reading one of them with
            // another width would shift the sessions that follow.
            session.kind = file.getInt8();
            session.day = file.getInt8();
            session.time = file.getInt16();
            session.duration = file.getInt16();
            file.getString();
            file.getString();
            weekly.sessions.push_back(session);
        }
        checkEnd(file, path);
        return weekly;
    }

    fs::path root;
};

std::set<std::string> filesBelow(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).generic_string());
    // The paths are relative to the root and use forward slashes, so they can be compared with
    // those in the manifest.
    return files;
}

bool isDataFile(const std::string& path) {
    return path.ends_with(".b1");
}

// Publishes with a fixed time and server URL, so that two runs differ by nothing but the breakage.
// On failure the result is empty and error holds the reason.
std::optional<std::vector<PublishedFile>>
publishSample(const fs::path& output, std::optional<Breakage> breakage, std::string* error) {
    return publish(sampleDescription, output, {publicationTime, serverUrl, std::move(breakage)}, error);
}

// Publishing once is enough, because the tests do not change the folder, the manifest or the walk.
class PublishedSample : public testing::Test {
protected:
    static void SetUpTestSuite() {
        output = std::make_unique<QTemporaryDir>();
        std::string error;
        manifest = publishSample(output->path().toStdString(), std::nullopt, &error);
        // If publishing fails, the assertion returns before the walk is made and walk stays null.
        // The tests that use the walk check it first.
        ASSERT_TRUE(manifest) << error;
        walk = std::make_unique<ServerWalk>(root());
    }
    static void TearDownTestSuite() {
        // Resetting output deletes the published folder at the end of the suite, not at the end of
        // the program.
        walk.reset();
        output.reset();
    }
    static fs::path root() { return serverRoot(output->path().toStdString()); }

    static inline std::unique_ptr<QTemporaryDir> output;
    static inline std::optional<std::vector<PublishedFile>> manifest;
    static inline std::unique_ptr<ServerWalk> walk;
};

TEST_F(PublishedSample, EveryDataFileDecodesToItsEnd) {
    ASSERT_TRUE(walk);
    // Comparing with an empty list makes a failure print the problems, which a check with empty()
    // would not do.
    EXPECT_EQ(walk->problems, std::vector<std::string>{});
    EXPECT_EQ(walk->rinks.size(), 3u);
}

TEST_F(PublishedSample, EveryAnnouncedDateIsTheDateInsideTheDataFile) {
    ASSERT_TRUE(walk);
    // Counted so that the test cannot pass by checking nothing. The expected total is 2 + 12 + 60
    // = 74.
    int checked = 0;
    for (const Announcement& announcement : walk->announcements) {
        if (!isDataFile(announcement.path)) continue;
        SCOPED_TRACE(announcement.by + " -> " + announcement.path);
        // An announced data file starts with its own date. The root and master files do not, but
        // nothing announces those.
        DataDecoder file(bytesOf(root() / announcement.path));
        EXPECT_EQ(file.getDouble(), announcement.date);
        EXPECT_FALSE(file.failed());
        ++checked;
    }
    // defs and rinks; per rink main, notices and the two collections; per venue its schedules file and five
    // weeks
    EXPECT_EQ(checked, 2 + 3 * 4 + 10 * (1 + 5));
}

TEST_F(PublishedSample, EveryAnnouncedImageAndPdfHasTheAnnouncedSizePixelsAndPages) {
    ASSERT_TRUE(walk);
    int images = 0;
    int documents = 0;
    for (const Announcement& announcement : walk->announcements) {
        if (isDataFile(announcement.path)) continue;
        SCOPED_TRACE(announcement.by + " -> " + announcement.path);
        const fs::path file = root() / announcement.path;
        // Asserted and not just expected, since the optional is dereferenced below.
        ASSERT_TRUE(announcement.size);
        ASSERT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(std::int64_t(fs::file_size(file)), *announcement.size);
        const QString name = QString::fromStdString(file.string());
        if (announcement.pageCount) {
            QPdfDocument pdf;
            EXPECT_EQ(pdf.load(name), QPdfDocument::Error::None);
            EXPECT_EQ(pdf.pageCount(), *announcement.pageCount);
            ++documents;
        } else {
            // Constructing the image decodes the file; one that cannot be decoded gives a null
            // image.
            const QImage image(name);
            EXPECT_FALSE(image.isNull());
            // Logos are announced without pixels, so for them it is enough that they load and have
            // the right size in bytes.
            if (announcement.pixels) {
                EXPECT_EQ(image.size(), *announcement.pixels);
            }
            ++images;
        }
    }
    // 20 photo versions, the 3 + 2 of the cover photos once more, 5 previews, 4 logos; 3 PDFs
    EXPECT_EQ(images, 20 + 3 + 2 + 5 + 4);
    EXPECT_EQ(documents, 3);
}

TEST_F(PublishedSample, ManifestListsEveryFileWrittenWithWhatItsParentsAnnounce) {
    ASSERT_TRUE(walk);
    std::set<std::string> manifestPaths;
    for (const PublishedFile& file : *manifest) {
        SCOPED_TRACE(file.path);
        manifestPaths.insert(file.path);
        EXPECT_EQ(std::int64_t(fs::file_size(root() / file.path)), file.size);
        // These files hold no date and nothing announces them, so their optionals must be empty
        // and their count of announcements 0.
        const bool ownsNoDate = file.path == "root.b1" || file.path.ends_with("/master.b1");
        EXPECT_EQ(file.date.has_value(), !ownsNoDate);
        EXPECT_EQ(file.announcedDate.has_value(), !ownsNoDate);
        EXPECT_EQ(file.announcedSize.has_value(), !ownsNoDate && !isDataFile(file.path));
        // Versions of a cover photo are announced twice. The final check therefore asks for more
        // than 0 and not for exactly 1, and each announcement has to agree with the manifest.
        int announcements = 0;
        for (const Announcement& announcement : walk->announcements) {
            if (announcement.path != file.path) continue;
            ++announcements;
            // A comparison with an empty optional is false, so this also demands that the manifest
            // has a date.
            EXPECT_EQ(announcement.date, file.announcedDate);
            EXPECT_EQ(announcement.date, file.date);
            EXPECT_EQ(announcement.size, file.announcedSize);
        }
        EXPECT_EQ(announcements > 0, !ownsNoDate);
    }
    // Equal sets rule out both a written file that the manifest omits and an entry without a file.
    EXPECT_EQ(manifestPaths, filesBelow(root()));
}

TEST_F(PublishedSample, DatesLieBeforeThePublicationWithFractionsOfAMillisecond) {
    std::set<double> dates;
    for (const PublishedFile& file : *manifest) {
        if (!file.date) continue;
        SCOPED_TRACE(file.path);
        EXPECT_LT(*file.date, publicationTime);
        // At most 30 days, or 2592000 seconds, before the publication.
        EXPECT_GT(*file.date, publicationTime - 30 * 86400);
        const double milliseconds = *file.date * 1000;
        // The product is no whole number, so a date rounded to milliseconds on its way to the
        // client would no longer equal the announced one.
        EXPECT_NE(milliseconds, std::round(milliseconds));
        dates.insert(*file.date);
    }
    // A set drops duplicates, so the size also shows that no two files share a date.
    EXPECT_EQ(dates.size(), manifest->size() - 4); // root.b1 and the three master files hold no date

    QTemporaryDir again;
    std::string error;
    // A second run with the same input has to give the same dates, so they cannot depend on the
    // real time of the run.
    const auto republished = publishSample(again.path().toStdString(), std::nullopt, &error);
    ASSERT_TRUE(republished) << error;
    ASSERT_EQ(republished->size(), manifest->size());
    for (std::size_t i = 0; i < manifest->size(); ++i)
        EXPECT_EQ((*republished)[i].date, (*manifest)[i].date);
}

TEST_F(PublishedSample, WeeklyFilesCoverTheMainFileRangeAroundThePublicationWeek) {
    ASSERT_TRUE(walk);
    std::size_t venues = 0;
    for (const RinkFiles& rink : walk->rinks) {
        SCOPED_TRACE(rink.rinkID);
        // For the week of 5 January 2025 the range runs from 29 December to 26 January, which
        // makes five weeks.
        EXPECT_EQ(rink.firstWeek, subtractDays(publicationWeek, 7));
        EXPECT_EQ(rink.lastWeek, addDays(publicationWeek, 21));
        for (const auto& [venueID, weeks] : rink.weeklyFiles) {
            SCOPED_TRACE(venueID);
            ++venues;
            ASSERT_EQ(weeks.size(), 5u);
            for (std::size_t i = 0; i < weeks.size(); ++i)
                EXPECT_EQ(weeks[i].week, addDays(rink.firstWeek, std::int64_t(i) * 7));
            EXPECT_EQ(weeks.back().week, rink.lastWeek);
        }
    }
    EXPECT_EQ(venues, 3u + 3u + 4u);
}

TEST_F(PublishedSample, WeeklyFilesReadBackThroughTheRecordsWhenCachedWithTheirAnnouncedDates) {
    ASSERT_TRUE(walk);
    QTemporaryDir cache;
    for (const RinkFiles& rink : walk->rinks) {
        // One folder per rink, because file names repeat: rinks 101 and 205 both have a venue 1
        // with the same weeks.
        const auto store = std::make_shared<support::FakeRinkStore>(fs::path(cache.path().toStdString()) /
                                                                    std::to_string(rink.rinkID));
        for (const auto& [venueID, weeks] : rink.weeklyFiles) {
            const auto venue = std::make_shared<Venue>(venueID, VenueKind::iceSheet, "", "", 0, store);
            for (const WeeklyFile& week : weeks) {
                SCOPED_TRACE(week.path);
                const auto announced =
                    std::find_if(walk->announcements.begin(), walk->announcements.end(),
                                 [&](const Announcement& a) { return a.path == week.path; });
                ASSERT_NE(announced, walk->announcements.end());
                const std::string name = WeeklySchedule::fileName(venueID, week.week);
                // The name built by the record has to end the published path, or the cached copy
                // would be saved under a name that the schedule does not look for.
                ASSERT_TRUE(week.path.ends_with("/" + name));
                // The announced date becomes the date of the cached file. The schedule is given
                // the same date, and the match lets it use the copy without a request.
                ASSERT_TRUE(saveFile(bytesOf(root() / week.path), name, store->folder, announced->date));
                const auto schedule = std::make_shared<WeeklySchedule>(venue, week.week, announced->date);
                const auto items = schedule->items();
                ASSERT_TRUE(items);
                ASSERT_EQ(items->size(), week.sessions.size());
                for (std::size_t i = 0; i < items->size(); ++i) {
                    EXPECT_EQ(int((*items)[i]->kind), week.sessions[i].kind);
                    EXPECT_EQ((*items)[i]->day, week.sessions[i].day);
                    EXPECT_EQ((*items)[i]->time, week.sessions[i].time);
                    EXPECT_EQ((*items)[i]->duration, week.sessions[i].duration);
                }
            }
        }
        // A request would mean that a cached file was not accepted as it is.
        EXPECT_TRUE(store->requests.empty());
    }
}

TEST_F(PublishedSample, SessionsAreValidOrderedAndLikeARealRink) {
    ASSERT_TRUE(walk);
    // These are gathered over the whole sample and checked after the loops, since a single week
    // need not show each feature.
    bool pastMidnight = false;
    bool emptyWeek = false;
    std::set<int> kinds;
    int resurfacesBetweenSessions = 0;
    for (const RinkFiles& rink : walk->rinks)
        for (const auto& [venueID, weeks] : rink.weeklyFiles)
            for (const WeeklyFile& weekly : weeks) {
                SCOPED_TRACE(weekly.path);
                emptyWeek |= weekly.sessions.empty();
                for (std::size_t i = 0; i < weekly.sessions.size(); ++i) {
                    const Session& s = weekly.sessions[i];
                    EXPECT_TRUE(sessionKindFromRaw(s.kind));
                    EXPECT_GE(s.day, 0);
                    EXPECT_LE(s.day, 6);
                    EXPECT_GE(s.time, 0);
                    // Two days of minutes: a session after midnight can stay with the day before,
                    // so 24:15 is stored as 1455.
                    EXPECT_LT(s.time, 2880);
                    EXPECT_GT(s.duration, 0);
                    kinds.insert(s.kind);
                    pastMidnight |= s.time >= 1440;
                    if (i == 0) continue;
                    const Session& before = weekly.sessions[i - 1];
                    // Sorted by day and then by start; equal starts are allowed.
                    EXPECT_TRUE(before.day < s.day || (before.day == s.day && before.time <= s.time));
                    // Counts 15-minute resurfaces that start exactly when the session before them
                    // ends, such as 600 + 60 = 660. One that follows a pause or opens a new day is
                    // not counted.
                    if (s.kind == int(SessionKind::resurface) && before.day == s.day && s.duration == 15 &&
                        s.time == before.time + before.duration)
                        ++resurfacesBetweenSessions;
                }
            }
    EXPECT_TRUE(pastMidnight);
    EXPECT_TRUE(emptyWeek);
    EXPECT_GT(resurfacesBetweenSessions, 100);
    for (SessionKind kind :
         {SessionKind::publicSession, SessionKind::hockeyGame, SessionKind::hockeyPractice,
          SessionKind::hockeyStickTime, SessionKind::freestyle, SessionKind::skatingSchool})
        EXPECT_TRUE(kinds.count(int(kind))) << sessionKindName(kind);
}

TEST_F(PublishedSample, MasterFilesCarryVersionsSessionKindsAndEachRinksPlaces) {
    ASSERT_TRUE(walk);
    // The version is packed into one integer, with 5 from bit 48 and 9 from bit 16. A plain
    // comparison then lets the leading number decide first.
    EXPECT_EQ(walk->currentVersion, std::int64_t(5) << 48 | std::int64_t(9) << 16);
    EXPECT_LT(walk->minimumVersion, walk->currentVersion);
    ASSERT_EQ(walk->sessionKinds.size(), std::size_t(sessionKindCount));
    for (SessionKind kind : allSessionKinds()) {
        // The list is indexed by the kind's number, so the order in defs.b1 has to be the order of
        // the enum.
        EXPECT_EQ(walk->sessionKinds[std::size_t(kind)].first, sessionKindName(kind));
        EXPECT_EQ(walk->sessionKinds[std::size_t(kind)].second, sessionKindColor(kind));
    }
    std::set<std::string> zones;
    for (const RinkFiles& rink : walk->rinks) {
        EXPECT_EQ(rink.serverUrl, serverUrl);
        zones.insert(rink.timeZone);
    }
    EXPECT_EQ(zones, (std::set<std::string>{"America/Chicago", "America/New_York"}));
    std::set<std::string> logos;
    for (const Announcement& announcement : walk->announcements)
        if (announcement.by == "rinks.b1") logos.insert(announcement.path);
    EXPECT_EQ(logos, (std::set<std::string>{"logos/101.png", "logos/101-dark.png", "logos/205.png",
                                            "logos/310.png"}));
}

TEST_F(PublishedSample, BreakageChangesExactlyTheAnnouncementsOfTheNamedFile) {
    ASSERT_TRUE(walk);
    const Breakage cases[] = {
        {"rinks/101/main.b1", Breakage::Field::date, -2.5},
        {"rinks/205/venue-1_week-2025-01-05.b1", Breakage::Field::date, 0.001},
        {"defs.b1", Breakage::Field::date, 1},
        {"photos/101/11-2.jpg", Breakage::Field::size, 1},
        {"documents/101/21.pdf", Breakage::Field::date, 3600},
        {"documents/205/41-1.png", Breakage::Field::size, -7},
        {"logos/101-dark.png", Breakage::Field::size, 10},
    };
    for (const Breakage& breakage : cases) {
        SCOPED_TRACE(breakage.path);
        QTemporaryDir output;
        std::string error;
        const auto broken = publishSample(output.path().toStdString(), breakage, &error);
        ASSERT_TRUE(broken) << error;
        const ServerWalk brokenWalk(serverRoot(output.path().toStdString()));
        // The walks are compared by index below, so they need the same length first.
        ASSERT_EQ(brokenWalk.announcements.size(), walk->announcements.size());
        int changed = 0;
        for (std::size_t i = 0; i < walk->announcements.size(); ++i) {
            // A copy of the intact announcement, changed only if it names the broken file. The
            // others are compared as they were, which shows that a breakage does not spread: a new
            // announced date for a weekly file leaves the date of its schedules file alone.
            Announcement expected = walk->announcements[i];
            if (expected.path == breakage.path) {
                ++changed;
                // The comparison is exact, so the sum has to be the one the publisher forms: 2.5
                // seconds earlier for main.b1, 7 bytes less for 41-1.png.
                if (breakage.field == Breakage::Field::date)
                    expected.date += breakage.delta;
                else
                    *expected.size += std::int64_t(breakage.delta);
            }
            EXPECT_EQ(brokenWalk.announcements[i], expected) << expected.path;
        }
        // More than one entry may change, as a photo version can be announced by the main file and
        // by the collection.
        EXPECT_GT(changed, 0);
        // The file itself is published as without the breakage.
        const auto file =
            std::find_if(broken->begin(), broken->end(), [&](auto& f) { return f.path == breakage.path; });
        const auto original = std::find_if(manifest->begin(), manifest->end(),
                                           [&](auto& f) { return f.path == breakage.path; });
        ASSERT_NE(file, broken->end());
        EXPECT_EQ(file->date, original->date);
        if (!breakage.path.ends_with(".pdf")) {
            EXPECT_EQ(file->size, original->size);
        }
    }
}

TEST(Publisher, RefusesABreakageThatChangesNoAnnouncement) {
    // Rink 999 is not in the sample. A delta of 0 changes nothing, and 0.5 for a size becomes 0 as
    // a whole number of bytes.
    const Breakage cases[] = {
        {"root.b1", Breakage::Field::date, 1}, // nothing announces it
        {"rinks/101/master.b1", Breakage::Field::date, 1},
        {"rinks/101/main.b1", Breakage::Field::size, 1}, // data files have no announced size
        {"rinks/999/main.b1", Breakage::Field::date, 1},
        {"rinks/101/main.b1", Breakage::Field::date, 0},
        {"photos/101/11-2.jpg", Breakage::Field::size, 0.5},
    };
    for (const Breakage& breakage : cases) {
        SCOPED_TRACE(breakage.path);
        QTemporaryDir output;
        std::string error;
        EXPECT_FALSE(publishSample(output.path().toStdString(), breakage, &error));
        EXPECT_FALSE(error.empty());
    }
}

// The smallest description that publishes; each case below breaks one thing in it.
const std::string minimalDescription = R"({
  "currentVersion": "5.0.9", "minimumVersion": "5.0.0", "updateUrl": "https://u.example",
  "weeksBefore": 1, "weeksAfter": 1,
  "sessionKinds": [{"name": "Resurface", "color": [1, 1, 1, 1]}],
  "rinks": [{
    "rinkID": 1, "name": "R", "street": "S", "city": "C", "state": "ST", "zip": "1", "phone": "555-0100",
    "latitude": 0, "longitude": 0, "timeZone": "America/Chicago", "dataPath": "rinks/1", "photosFolder": "photos/1",
    "venues": [{"venueID": 1, "kind": "iceSheet", "name": "Ice", "displayOrder": 1,
                "pattern": [{"days": "Mon", "start": "10:00", "duration": 60, "kind": "publicSession"}],
                "changes": [{"week": 1, "day": "Mon", "cancel": "10:00"}]},
               {"venueID": 2, "kind": "partyRoom", "name": "Room", "displayOrder": 2}],
    "photos": [{"photoID": 1, "title": "P", "versions": [[16, 16]]}],
    "albums": [{"albumID": 1, "title": "A", "photoIDs": [1]}]
  }]
})";

TEST(Publisher, RejectsADescriptionThatWouldPublishBrokenFilesAndWritesNothing) {
    struct Case {
        std::string from;
        std::string to;
        std::string place; // named in the error
    };
    // Some cases depend on other parts of the description. With one week before and one after,
    // week 2 lies outside the range; no session starts at 11:00, so there is nothing to cancel;
    // the second venue would repeat ID 1; and the album would list a photo 2 that does not exist.
    const Case cases[] = {
        {"", "", ""}, // the description as it is publishes
        {R"("dataPath": "rinks/1")", R"("dataPath": "../rinks/1")", "rinks[0].dataPath"},
        {R"("dataPath": "rinks/1")", R"("dataPath": "/rinks/1")", "rinks[0].dataPath"},
        {R"("photosFolder": "photos/1")", R"("photosFolder": "photos/a b")", "rinks[0].photosFolder"},
        {R"("photosFolder": "photos/1")", R"("photosFolder": "")", "rinks[0].photosFolder"},
        {R"("kind": "publicSession")", R"("kind": "hockeyFight")", "rinks[0].venues[0].pattern[0].kind"},
        {R"("start": "10:00")", R"("start": "10:60")", "rinks[0].venues[0].pattern[0].start"},
        {R"("days": "Mon")", R"("days": ["Mon", "Monday"])", "rinks[0].venues[0].pattern[0].days"},
        {R"("cancel": "10:00")", R"("cancel": "11:00")", "rinks[0].venues[0].changes[0].cancel"},
        {R"("week": 1)", R"("week": 2)", "rinks[0].venues[0].changes[0].week"},
        {R"("venueID": 2)", R"("venueID": 1)", "rinks[0].venues"},
        {R"("photoIDs": [1])", R"("photoIDs": [1, 2])", "rinks[0].albums[0].photoIDs"},
        {R"("versions": [[16, 16]])", R"("versions": [[16, 0]])", "rinks[0].photos[0].versions"},
        {R"("phone": "555-0100")", R"("phone": "555-01")", "rinks[0].phone"},
        {R"("timeZone": "America/Chicago")", R"("timeZone": "Mars/Olympus")", "rinks[0].timeZone"},
        {R"("currentVersion": "5.0.9")", R"("currentVersion": "5.0")", "currentVersion"},
        {R"("color": [1, 1, 1, 1])", R"("color": [1, 1, 2, 1])", "sessionKinds[0].color"},
        {R"("rinkID": 1)", R"("rinkID": "1")", "rinks[0].rinkID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Starts again from the intact text, so an error can only come from the case's own change.
        std::string text = minimalDescription;
        if (!c.from.empty()) {
            // find returns the first match, so the text to replace must occur first at the place
            // that is meant. The assertion catches a case whose text is no longer in the
            // description.
            const auto at = text.find(c.from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, c.from.size(), c.to);
        }
        QTemporaryDir folder;
        const fs::path description = fs::path(folder.path().toStdString()) / "description.json";
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before publish reads it.
        std::ofstream(description) << text;
        const fs::path output = fs::path(folder.path().toStdString()) / "out";
        std::string error;
        const auto published =
            publish(description, output, {publicationTime, serverUrl, std::nullopt}, &error);
        // The unchanged description is the control: if it were refused too, the other refusals
        // would prove nothing.
        if (c.place.empty()) {
            EXPECT_TRUE(published) << error;
            continue;
        }
        EXPECT_FALSE(published);
        // The colon ties the match to the full place, so "rinks[0].venues:" is not found in a
        // message about "rinks[0].venues[0].kind:".
        EXPECT_NE(error.find(c.place + ":"), std::string::npos) << error;
        // Not even the output folder may exist, so a description has to be checked before anything
        // is written.
        EXPECT_FALSE(fs::exists(output));
    }
}

TEST(WeekSessions, AppliesTheWeeksChangesAndResurfacesBetweenSessionsWithRoomForIt) {
    VenueDescription venue;
    // The gap between two sessions has to be at least this long for a resurface to be put into it.
    venue.resurfaceMinutes = 15;
    const auto session = [](SessionKind kind, int start, int duration) {
        return SessionDescription{kind, start, duration, "", ""};
    };
    venue.pattern = {
        {{1}, session(SessionKind::publicSession, 600, 60)},   // 10:00-11:00
        {{1}, session(SessionKind::freestyle, 675, 60)},       // 11:15, 15 minutes later
        {{1}, session(SessionKind::hockeyGame, 745, 30)},      // 12:25, 10 minutes later
        {{1, 5}, session(SessionKind::hockeyPickup, 900, 60)}, // 15:00, long after
        {{5}, session(SessionKind::hockeyGame, 1455, 75)},     // Friday's 24:15
        {{5}, session(SessionKind::resurface, 1440, 15)},      // already there: nothing doubled
    };
    // Both changes belong to week 1 and day 1. The first cancels the session at 675, and the
    // second adds an event from 690 to 720.
    venue.changes = {{1, 1, 675, std::nullopt},
                     {1, 1, std::nullopt, session(SessionKind::specialEvent, 690, 30)}};

    // Reduces sessions to tuples, which compare as a whole and show their numbers when a test
    // fails.
    const auto shape = [](const std::vector<ScheduledSession>& sessions) {
        std::vector<std::tuple<int, int, int, int>> result;
        for (const ScheduledSession& s : sessions)
            result.emplace_back(s.day, s.session.start, s.session.duration, int(s.session.kind));
        return result;
    };
    constexpr int resurface = int(SessionKind::resurface);
    using Row = std::tuple<int, int, int, int>;
    // The first session ends at 660 and the next starts at 675, so 15 minutes just fit. From 735
    // to 745 there are only 10, so nothing is added. From 775 to 900 there is plenty of room, and
    // the resurface starts right at 775. The last session of a day is followed by none. On day 5
    // the resurface at 1440 is already in the pattern, so none is added after 960, and it is
    // sorted before the game it precedes.
    EXPECT_EQ(shape(weekSessions(venue, 0)), (std::vector<Row>{{1, 600, 60, int(SessionKind::publicSession)},
                                                               {1, 660, 15, resurface},
                                                               {1, 675, 60, int(SessionKind::freestyle)},
                                                               {1, 745, 30, int(SessionKind::hockeyGame)},
                                                               {1, 775, 15, resurface},
                                                               {1, 900, 60, int(SessionKind::hockeyPickup)},
                                                               {5, 900, 60, int(SessionKind::hockeyPickup)},
                                                               {5, 1440, 15, resurface},
                                                               {5, 1455, 75, int(SessionKind::hockeyGame)}}));
    // Without the session at 675 the gaps are 660 to 690 and 720 to 745. Both have room, so
    // resurfaces start at 660 and 720. The changes do not name day 5, which stays as in week 0.
    EXPECT_EQ(shape(weekSessions(venue, 1)), (std::vector<Row>{{1, 600, 60, int(SessionKind::publicSession)},
                                                               {1, 660, 15, resurface},
                                                               {1, 690, 30, int(SessionKind::specialEvent)},
                                                               {1, 720, 15, resurface},
                                                               {1, 745, 30, int(SessionKind::hockeyGame)},
                                                               {1, 775, 15, resurface},
                                                               {1, 900, 60, int(SessionKind::hockeyPickup)},
                                                               {5, 900, 60, int(SessionKind::hockeyPickup)},
                                                               {5, 1440, 15, resurface},
                                                               {5, 1455, 75, int(SessionKind::hockeyGame)}}));
}

} // namespace
