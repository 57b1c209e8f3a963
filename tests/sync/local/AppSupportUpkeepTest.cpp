/*
 * Runs the upkeep of the application-support folder on real temporary folders and checks what is
 * left. Three functions are covered: removing JSON files and folders of rinks without a store,
 * removing leftovers of interrupted writes, and removing an older storage folder. The tests lay
 * out files, make one call and then compare existence with a table. Much of each table names
 * things that must stay, because these functions delete for good.
 */
#include "sync/local/AppSupportUpkeep.h"

#include "platform/core/FileManager.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;
using platform::FileManager;

namespace {

// Creates the parent folders too, so a path such as "rink-12/main.b1" lays out a whole rink
// folder. A failed ASSERT_TRUE leaves only this helper; the calling test is marked as failed but
// runs on.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(FileManager::writeFileAtomically(file, {1, 2, 3}));
}

} // namespace

TEST(AppSupportUpkeep, CleanupRemovesJsonFilesAndTheFoldersOfRinksWithoutAStore) {
    QTemporaryDir temp;
    const fs::path folder = temp.path().toStdString();
    for (const char* file :
         {"defs.b1", "rinks.b1", "application-state", "error-log.b1", "rinks2.json", "other.json", "json",
          "rink-12/main.b1", "rink-5/main.b1", "rink-abc/x", "rink-1-2/x", "logos/3.png", "rink-7.json/x"})
        touch(folder / file);
    // Gives rink 5 a subfolder, so its folder goes only if the removal is recursive.
    fs::create_directory(folder / "rink-5" / "Photos");

    // Rink 12 alone has a store. Rink 5 has none, and its folder must therefore go.
    const std::set<std::int64_t> stores{12};
    cleanupAppSupportFolder(folder, [&](std::int64_t id) { return stores.contains(id); });

    struct Case {
        const char* name;
        bool kept;
    };
    // The near misses matter most. "json" is a bare name without an extension, "rink-7.json" is a
    // folder and not a file, and "rink-abc" and "rink-1-2" hold no single number, so none of them
    // may be removed.
    const Case cases[] = {{"defs.b1", true},      {"rinks.b1", true},     {"application-state", true},
                          {"error-log.b1", true}, {"rinks2.json", false}, {"other.json", false},
                          {"json", true},         {"rink-12", true},      {"rink-5", false},
                          {"rink-abc", true},     {"rink-1-2", true},     {"logos", true},
                          {"rink-7.json", true}};
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(folder / c.name), c.kept) << c.name;
}

TEST(AppSupportUpkeep, TheTemporariesOfInterruptedWritesGoInEveryFolderBelowButNotThroughLinks) {
    QTemporaryDir temp;
    QTemporaryDir outside;
    const fs::path folder = temp.path().toStdString();
    const fs::path elsewhere = outside.path().toStdString();
    // A leftover is named with a dot, a non-empty name, another dot and exactly 16 lowercase
    // hexadecimal digits. The kept rows each miss one part: capital letters, only 15 digits,
    // nothing between the dots, or no leading dot.
    const struct {
        const char* name;
        bool kept;
    } cases[] = {
        {".defs.b1.0123456789abcdef", false},
        {"rink-12/.main.b1.fedcba9876543210", false},
        {"rink-12/Photos/.3-1.jpg.00000000000000ff", false},
        {"rink-12/main.b1", true},
        {".hidden", true},
        {".main.b1.0123456789ABCDEF", true},
        {".main.b1.0123456789abcde", true},
        {"..0123456789abcdef", true},
        {"main.b1.0123456789abcdef", true},
    };
    for (const auto& c : cases)
        touch(folder / c.name);
    touch(elsewhere / ".main.b1.0123456789abcdef");
    // The file behind the link has a matching name, so a walk that followed links would delete it
    // outside the folder.
    fs::create_directory_symlink(elsewhere, folder / "linked");

    removeAtomicWriteTemporaries(folder);

    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(folder / c.name), c.kept) << c.name;
    EXPECT_TRUE(fs::exists(elsewhere / ".main.b1.0123456789abcdef"));
}

TEST(AppSupportUpkeep, OlderFolderGoesOnlyWhenItsStateIsOverFourteenDaysOld) {
    constexpr double now = 800000000.0;
    // 14 × 86,400 seconds. The limit itself still counts as recent: at exactly 1,209,600 seconds
    // the folder stays, one second later it goes.
    constexpr double fourteenDays = 1209600.0;
    struct Case {
        const char* name;
        std::optional<double> stateAge; // none: no state file
        bool removed;
    };
    const Case cases[] = {
        {"14 days and 1 second", fourteenDays + 1, true},
        {"exactly 14 days", fourteenDays, false},
        {"newer", 60, false},
        {"no state file", std::nullopt, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir temp;
        const fs::path root = temp.path().toStdString();
        // The older folder is not passed to the function, which gets only "Current" and has to
        // find "Glissara" beside it.
        const fs::path older = root / "Glissara";
        touch(older / "rink-1" / "main.b1");
        if (c.stateAge) {
            touch(older / "application-state");
            // Dates are set relative to the fixed now, so the result does not depend on the clock
            // of the machine.
            ASSERT_TRUE(FileManager::setModificationDate(older / "application-state", now - *c.stateAge));
        }
        touch(root / "Current" / "defs.b1");
        removeOlderStorageFolder(root / "Current", now);
        EXPECT_EQ(fs::exists(older), !c.removed) << c.name;
        EXPECT_TRUE(fs::exists(root / "Current" / "defs.b1")) << c.name;
    }
}

TEST(AppSupportUpkeep, OlderFolderThatIsALinkOrTheCurrentFolderItselfStays) {
    constexpr double now = 800000000.0;
    struct Case {
        const char* name;
        // Lays out the folders below root and answers the application-support folder.
        std::function<fs::path(const fs::path&)> layout;
        const char* mustStay;
    };
    // 2,000,000 seconds are about 23 days, past the limit of 14. Age alone would therefore allow
    // removal, and only the layout can keep the folder.
    auto oldState = [&](const fs::path& folder) {
        touch(folder / "application-state");
        ASSERT_TRUE(FileManager::setModificationDate(folder / "application-state", now - 2e6));
    };
    const Case cases[] = {
        {"the application-support folder is named Glissara",
         [&](const fs::path& root) {
             oldState(root / "Glissara");
             // The trailing slash is deliberate: std::filesystem gives such a path an empty
             // filename() and ".../Glissara" as its parent_path(), so comparing last components
             // would not notice that both folders are the same.
             return root / "Glissara/";
         },
         "Glissara/application-state"},
        {"the older folder is a link to another folder",
         [&](const fs::path& root) {
             oldState(root / "elsewhere");
             fs::create_directory_symlink(root / "elsewhere", root / "Glissara");
             fs::create_directory(root / "Current");
             return root / "Current";
         },
         "elsewhere/application-state"},
        {"the application-support folder is a link to the older folder",
         [&](const fs::path& root) {
             oldState(root / "Glissara");
             // Here the names differ but both paths lead to one folder, so removing the older one
             // would delete the data in use.
             fs::create_directory_symlink(root / "Glissara", root / "Current");
             return root / "Current";
         },
         "Glissara/application-state"},
        {"the state file is a link",
         [&](const fs::path& root) {
             oldState(root / "elsewhere");
             fs::create_directories(root / "Glissara");
             // The old date belongs to a file elsewhere and is reached only through the link; it
             // must not count as the age of this folder.
             fs::create_symlink(root / "elsewhere" / "application-state",
                                root / "Glissara" / "application-state");
             fs::create_directory(root / "Current");
             return root / "Current";
         },
         "Glissara"},
    };
    for (const auto& c : cases) {
        QTemporaryDir temp;
        const fs::path root = temp.path().toStdString();
        const fs::path appSupport = c.layout(root);
        removeOlderStorageFolder(appSupport, now);
        EXPECT_TRUE(fs::exists(root / c.mustStay)) << c.name;
    }
}
