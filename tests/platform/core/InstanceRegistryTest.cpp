#include "platform/core/InstanceRegistry.h"
#include "platform/core/InstanceCounted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

namespace sample {
class Counted final : platform::InstanceCounted<Counted> {};
} // namespace sample
class NeverMade final : platform::InstanceCounted<NeverMade> {};

std::optional<long> listedCount(const std::string& name) {
    const auto entries = platform::InstanceRegistry::entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& entry) { return entry.className == name; });
    return found == entries.end() ? std::nullopt : std::optional(found->liveInstances);
}

TEST(InstanceRegistryTest, ListsACountedClassByItsPlainNameFromItsFirstInstanceOn) {
    EXPECT_EQ(listedCount("NeverMade"), std::nullopt);
    EXPECT_EQ(platform::InstanceRegistry::liveInstances("NeverMade"), 0);
    {
        sample::Counted first, second;
        EXPECT_EQ(listedCount("Counted"), 2);
        EXPECT_EQ(platform::InstanceRegistry::liveInstances("Counted"), 2);
        const sample::Counted copy = first;
        EXPECT_EQ(platform::InstanceRegistry::liveInstances("Counted"), 3);
    }
    // Still listed, with no live instance.
    EXPECT_EQ(listedCount("Counted"), 0);
}

TEST(InstanceRegistryTest, EntriesAreSortedByClassName) {
    const auto entries = platform::InstanceRegistry::entries();
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                               [](const auto& a, const auto& b) { return a.className < b.className; }));
}

} // namespace
