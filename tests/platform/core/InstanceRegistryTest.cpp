/*
 * Counts the live objects of each class that derives from InstanceCounted and lists them through a
 * global registry. Construction and copying raise a count and destruction lowers it.
 */
#include "platform/core/InstanceRegistry.h"
#include "platform/core/InstanceCounted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

class Puck final : platform::InstanceCounted<Puck> {};
class Zamboni final : platform::InstanceCounted<Zamboni> {};

// Returns nullopt for a class that is not listed, which differs from a listed class with a count
// of 0.
std::optional<long> listed(const char* name) {
    for (const platform::InstanceCount& count : platform::InstanceRegistry::counts())
        if (count.className == name) return count.liveInstances;
    return std::nullopt;
}

} // namespace

TEST(InstanceRegistryTest, ListsEveryCountedClassByNameWithItsLiveCount) {
    {
        const Puck first, second;
        // Initialising from a temporary creates just one object; the copy below makes it two.
        const Zamboni copied = Zamboni();
        const Zamboni copy = copied;
        EXPECT_EQ(listed("Puck"), 2);
        EXPECT_EQ(listed("Zamboni"), 2);
        EXPECT_EQ(platform::InstanceRegistry::liveInstances("Puck"), 2);
    }
    // The class stays listed after its last object is gone.
    EXPECT_EQ(listed("Puck"), 0);
    EXPECT_EQ(listed("Zamboni"), 0);
    EXPECT_FALSE(platform::InstanceRegistry::liveInstances("NoSuchClass"));

    const auto counts = platform::InstanceRegistry::counts();
    EXPECT_EQ(std::count_if(counts.begin(), counts.end(),
                            [](const platform::InstanceCount& c) { return c.className == "Puck"; }),
              1);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.className < b.className; }));
}
