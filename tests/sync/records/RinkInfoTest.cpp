/*
 * Exercises a rink's record: taking over new field values, composing its address, and finding its
 * light and dark logos. A logo comes from memory or from a file matching the announced date and
 * size; otherwise the rink asks the global list owner to download it and puts Image::emptyImage()
 * in the cache as a mark that it has asked. update() clears a cached logo when its date or size
 * changes, which also removes that mark. The fixture installs a fake owner and a temporary folder
 * as global settings, and both must be in place before a rink looks for a logo.
 */
#include "sync/records/RinkInfo.h"
#include "platform/core/FileManager.h"
#include "support/ImageFixture.h"
#include "support/NotificationRecorder.h"
#include "support/TemporaryFolder.h"
#include "sync/local/AppSupport.h"
#include "sync/local/LocalFiles.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/RinkListOwner.h"

#include <functional>
#include <gtest/gtest.h>

using platform::Data;
using platform::Image;
using platform::TimeInterval;

namespace {

constexpr TimeInterval logoDate = 757382400.5;

// Records which logos the rinks asked for.
class FakeRinkListOwner final : public RinkListOwner {
public:
    // Only notes the request and delivers no file, so the rink's cache stays as the rink itself
    // left it.
    void downloadLogo(const std::shared_ptr<RinkInfo>& rink) override {
        requests.push_back({rink->rinkID, false});
    }
    void downloadDarkLogo(const std::shared_ptr<RinkInfo>& rink) override {
        requests.push_back({rink->rinkID, true});
    }
    std::recursive_mutex& rinkListLock() const override { return lock; }
    std::shared_ptr<const void> notificationSender() const override { return sender; }

    struct Request {
        std::int64_t rinkID;
        bool dark;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> requests;
    std::shared_ptr<int> sender = std::make_shared<int>(0);
    // Mutable because rinkListLock() is const but hands out a lock that callers can take.
    mutable std::recursive_mutex lock;
};

// The baseline for the update tests: both logos are announced with a date and a nonzero size, so
// changing a single field shows what that field alone causes.
RinkInfoFields fields() {
    RinkInfoFields f;
    f.name = "Polar Arena";
    f.street = "1 Ice Way";
    f.city = "Frostville";
    f.state = "MN";
    f.zip = "55001";
    f.timeZone = "America/Chicago";
    f.serverUrl = "http://127.0.0.1:8080";
    f.dataPath = "rinks/5";
    f.logoFileDate = logoDate;
    f.logoFileSize = 100;
    f.darkLogoFileDate = logoDate;
    f.darkLogoFileSize = 200;
    return f;
}

class RinkInfoTest : public testing::Test {
protected:
    void SetUp() override {
        setRinkListOwner(&owner);
        setAppSupportURL(folder.path());
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the global pointer does not outlive
        // the owner it points to.
        setRinkListOwner(nullptr);
        setAppSupportURL({});
    }
    // Writes the logo file and announces it with its true size.
    void writeLogo(RinkInfo& rink, const char* suffix, const Data& bytes) {
        // The date equals the one in fields(), so the file matches once its size is announced too.
        // An empty suffix selects the light logo, any other the dark one.
        ASSERT_TRUE(saveFile(bytes, "5" + std::string(suffix) + ".png", folder.path() / "logos", logoDate));
        (suffix[0] ? rink.darkLogoFileSize : rink.logoFileSize) = static_cast<std::int64_t>(bytes.size());
    }

    support::TemporaryFolder folder;
    FakeRinkListOwner owner;
    std::shared_ptr<RinkInfo> rink = std::make_shared<RinkInfo>(5, fields());
};

TEST_F(RinkInfoTest, UpdatePostsTheChangeAndClearsOnlyTheChangedLogo) {
    const auto picture = std::make_shared<const Image>(support::encodedImage(4, 4, "PNG"));
    // A logo is cleared by a change of its own date or size, including a date that disappears or a
    // size that becomes 0. Other fields post the rink's change but leave both logos alone.
    const struct {
        const char* what;
        std::function<void(RinkInfoFields&)> change;
        bool lightCleared;
        bool darkCleared;
    } cases[] = {
        {"dark logo date", [](RinkInfoFields& f) { f.darkLogoFileDate = logoDate + 60; }, false, true},
        {"dark logo size", [](RinkInfoFields& f) { f.darkLogoFileSize = 201; }, false, true},
        {"logo date gone", [](RinkInfoFields& f) { f.logoFileDate.reset(); }, true, false},
        {"logo size", [](RinkInfoFields& f) { f.logoFileSize = 0; }, true, false},
        {"name", [](RinkInfoFields& f) { f.name = "Polar Arena II"; }, false, false},
        {"phone", [](RinkInfoFields& f) { f.phone = 0x7000000005551234; }, false, false},
        {"longitude", [](RinkInfoFields& f) { f.longitude = -93.5; }, false, false},
    };
    for (const auto& c : cases) {
        rink = std::make_shared<RinkInfo>(5, fields());
        rink->cachedLogoImage = picture;
        // The empty image is not a null pointer, so clearing this mark shows up just as clearing a
        // real picture does.
        rink->cachedDarkLogoImage = Image::emptyImage();
        RinkInfoFields changed = fields();
        c.change(changed);
        support::NotificationRecorder recorder{NotificationName::rinkInfoChanged,
                                               NotificationName::rinkLogoChanged};
        EXPECT_TRUE(rink->update(changed)) << c.what;

        // The order matters as well: the rink's change comes first, and at most one logo
        // notification follows, whichever logo was cleared.
        std::vector<std::string> expected{NotificationName::rinkInfoChanged};
        if (c.lightCleared || c.darkCleared) expected.push_back(NotificationName::rinkLogoChanged);
        EXPECT_EQ(recorder.names(), expected) << c.what;
        EXPECT_EQ(recorder.received()[0].object, owner.sender.get());
        for (const auto& n : recorder.received())
            EXPECT_EQ(*n.value<std::int64_t>("rinkID"), 5);
        // The logo notification has no sender, so an observer that filters by the owner's sender
        // would miss it. The rink is known from rinkID alone.
        if (recorder.received().size() > 1) {
            EXPECT_EQ(recorder.received()[1].object, nullptr);
        }
        EXPECT_EQ(!rink->cachedLogoImage, c.lightCleared) << c.what;
        EXPECT_EQ(!rink->cachedDarkLogoImage, c.darkCleared) << c.what;
    }
    // The rink left by the loop is the one from the last case, so this shows that update() stored
    // the value and did not merely report it.
    EXPECT_EQ(rink->longitude, -93.5);
}

TEST_F(RinkInfoTest, UpdateWithTheSameValuesChangesAndPostsNothing) {
    support::NotificationRecorder recorder{NotificationName::rinkInfoChanged,
                                           NotificationName::rinkLogoChanged};
    rink->cachedLogoImage = Image::emptyImage();
    EXPECT_FALSE(rink->update(fields()));
    EXPECT_TRUE(recorder.received().empty());
    EXPECT_EQ(rink->cachedLogoImage, Image::emptyImage());

    // A changed logo with nothing cached posts only the rink's change.
    RinkInfoFields changed = fields();
    changed.darkLogoFileSize = 1;
    // The dark logo was never cached, so after this reset the update finds nothing to clear.
    rink->cachedLogoImage.reset();
    EXPECT_TRUE(rink->update(changed));
    EXPECT_EQ(recorder.names(), std::vector<std::string>{NotificationName::rinkInfoChanged});
}

TEST_F(RinkInfoTest, AddressLeavesOutWhatIsEmpty) {
    const struct {
        const char* street;
        const char* city;
        const char* state;
        const char* zip;
        const char* address;
    } cases[] = {
        {"1 Ice Way", "Frostville", "MN", "55001", "1 Ice Way\nFrostville, MN  55001"},
        {"", "Frostville", "MN", "55001", "Frostville, MN  55001"},
        {"1 Ice Way", "Frostville", "", "55001", "1 Ice Way\nFrostville  55001"},
        {"1 Ice Way", "", "", "55001", "1 Ice Way\n55001"},
        {"1 Ice Way", "", "", "", "1 Ice Way"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        RinkInfoFields f;
        f.street = c.street;
        f.city = c.city;
        f.state = c.state;
        f.zip = c.zip;
        EXPECT_EQ(RinkInfo(1, f).address(), c.address);
    }
}

TEST_F(RinkInfoTest, ALogoFileOfTheAnnouncedDateAndSizeIsReadOnce) {
    writeLogo(*rink, "", support::encodedImage(30, 20, "PNG"));
    writeLogo(*rink, "-dark", support::encodedImage(31, 20, "PNG"));
    const auto light = rink->logoImage();
    const auto dark = rink->darkLogoImage();
    ASSERT_TRUE(light);
    ASSERT_TRUE(dark);
    EXPECT_EQ(light->pixelWidth(), 30);
    EXPECT_EQ(dark->pixelWidth(), 31);
    // The same pointer shows that the second call was answered from memory.
    EXPECT_EQ(rink->logoImage(), light);
    EXPECT_EQ(rink->darkLogoImage(), dark);
    EXPECT_TRUE(owner.requests.empty());
}

TEST_F(RinkInfoTest, AMissingOrUnannouncedLogoIsDownloadedOnce) {
    testing::internal::CaptureStdout();
    // The two logos fail in different ways: the light one has no announced date, and the dark one
    // is announced but has no file.
    rink->logoFileDate.reset();
    EXPECT_FALSE(rink->logoImage());
    EXPECT_FALSE(rink->darkLogoImage());
    EXPECT_EQ(rink->cachedLogoImage, Image::emptyImage());
    EXPECT_EQ(rink->cachedDarkLogoImage, Image::emptyImage());
    // The mark in the cache is returned as no image and stops a second request, which is why the
    // owner sees just one for each logo.
    EXPECT_FALSE(rink->logoImage());
    EXPECT_FALSE(rink->darkLogoImage());
    EXPECT_EQ(owner.requests, (std::vector<FakeRinkListOwner::Request>{{5, false}, {5, true}}));
    testing::internal::GetCapturedStdout();
}

TEST_F(RinkInfoTest, WithoutADarkLogoTheLightOneServesAndWithoutALogoNothingIsAskedFor) {
    writeLogo(*rink, "", support::encodedImage(30, 20, "PNG"));
    // A size of 0 means that the rink has no dark logo, so darkLogoImage() returns the light one.
    rink->darkLogoFileSize = 0;
    const auto light = rink->darkLogoImage();
    ASSERT_TRUE(light);
    EXPECT_EQ(light, rink->logoImage());
    // The borrowed light logo is not stored as the dark one, so there is no second copy to clear
    // when the light logo changes.
    EXPECT_FALSE(rink->cachedDarkLogoImage);

    // The light file is still on disk, but a size of 0 says there is no logo, so it is neither
    // read nor requested.
    rink->logoFileSize = 0;
    rink->cachedLogoImage.reset();
    EXPECT_FALSE(rink->logoImage());
    EXPECT_FALSE(rink->darkLogoImage());
    EXPECT_TRUE(owner.requests.empty());
}

TEST_F(RinkInfoTest, ALogoFileThatIsNoImageLeavesTheCacheEmptyWithoutADownload) {
    writeLogo(*rink, "", Data(100, 'x'));
    EXPECT_FALSE(rink->logoImage());
    // The cache stays null here instead of holding the empty mark, so the next call reads the file
    // again and picks up the valid image written below.
    EXPECT_FALSE(rink->cachedLogoImage);
    writeLogo(*rink, "", support::encodedImage(30, 20, "PNG"));
    ASSERT_TRUE(rink->logoImage());
    EXPECT_TRUE(owner.requests.empty());
}

} // namespace
