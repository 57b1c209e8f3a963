/*
 * Checks how fetched rink records are merged into the current list of RinkInfo objects. The merge
 * returns a new list in ascending ID order and a flag that tells whether anything differs. A rink
 * that stays keeps its object and has its fields updated in place, so pointers held elsewhere
 * remain valid and see the new data. A change is also announced by a notification, which the last
 * test counts.
 */
#include "sync/master/RinkListMerge.h"
#include "sync/notifications/NotificationNames.h"

#include "platform/core/NotificationCenter.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

namespace {

// Sets just the ID and the name, so two records of one ID differ only if their names do.
RinkRecord record(std::int64_t id, const std::string& name) {
    RinkRecord r;
    r.rinkID = id;
    r.fields.name = name;
    return r;
}

// Each rink is named "same", so a record with that name counts as unchanged. Every call makes new
// objects; keep the list when identity is to be compared.
std::vector<std::shared_ptr<RinkInfo>> listOf(std::initializer_list<std::int64_t> ids) {
    std::vector<std::shared_ptr<RinkInfo>> list;
    for (const auto id : ids)
        list.push_back(std::make_shared<RinkInfo>(id, record(id, "same").fields));
    return list;
}

std::vector<std::int64_t> idsOf(const std::vector<std::shared_ptr<RinkInfo>>& list) {
    std::vector<std::int64_t> ids;
    for (const auto& info : list)
        ids.push_back(info->rinkID);
    return ids;
}

} // namespace

TEST(RinkListMerge, KeepsListedObjectsInsertsNewRinksAndDropsTheOthers) {
    const auto current = listOf({1, 2, 5, 7});
    const auto merged =
        RinkListMerge::merge(current, {record(1, "same"), record(3, "new"), record(5, "renamed")});
    EXPECT_EQ(idsOf(merged.list), (std::vector<std::int64_t>{1, 3, 5}));
    EXPECT_TRUE(merged.changed);
    // These compare pointers, not contents. Rink 5 sits at index 2 both before and after, since 3
    // takes the place of 2, and its new name shows up in the old object.
    EXPECT_EQ(merged.list[0], current[0]);
    EXPECT_EQ(merged.list[2], current[2]);
    EXPECT_EQ(merged.list[2]->name, "renamed");
    EXPECT_EQ(merged.list[1]->name, "new");
}

TEST(RinkListMerge, AnUnorderedListWithRepeatsGivesAnAscendingUniqueList) {
    const auto current = listOf({2, 4, 9});
    const auto merged =
        RinkListMerge::merge(current, {record(9, "same"), record(4, "same"), record(2, "same"),
                                       record(4, "second four"), record(9, "x")});
    EXPECT_EQ(idsOf(merged.list), (std::vector<std::int64_t>{2, 4, 9}));
    // Every listed rink survives with its object, and the first record of an ID wins.
    for (std::size_t i = 0; i < current.size(); ++i)
        EXPECT_EQ(merged.list[i], current[i]);
    EXPECT_EQ(merged.list[1]->name, "same");
    // The later records "second four" and "x" are ignored, and a different order of the input is
    // no change by itself.
    EXPECT_FALSE(merged.changed);
}

TEST(RinkListMerge, ChangedFlagTable) {
    struct Case {
        const char* name;
        // The list does not own its numbers; they live as long as the cases array, so a Case
        // should not be copied out of it.
        std::initializer_list<std::int64_t> current;
        std::vector<RinkRecord> records;
        bool changed;
    };
    const Case cases[] = {
        {"identical", {1, 3}, {record(1, "same"), record(3, "same")}, false},
        {"one renamed", {1, 3}, {record(1, "same"), record(3, "other")}, true},
        {"last dropped", {1, 3}, {record(1, "same")}, true},
        {"first dropped", {1, 3}, {record(3, "same")}, true},
        {"appended", {1}, {record(1, "same"), record(8, "same")}, true},
        {"empty stays empty", {}, {}, false},
        {"all dropped", {4}, {}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RinkListMerge::merge(listOf(c.current), c.records).changed, c.changed) << c.name;
}

TEST(RinkListMerge, AnIdenticalListPostsNothing) {
    int posts = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    // The address of posts identifies the observer and is used again to remove it.
    center.addObserver(&posts, NotificationName::rinkInfoChanged, nullptr, [&](const auto&) { ++posts; });
    RinkListMerge::merge(listOf({1, 2}), {record(2, "same"), record(1, "same")});
    // Delivery goes through the main thread, so it must be drained before counting; otherwise a
    // wrong post could go unnoticed.
    support::drainMainThread();
    EXPECT_EQ(posts, 0);
    RinkListMerge::merge(listOf({1, 2}), {record(2, "changed"), record(1, "same")});
    support::drainMainThread();
    EXPECT_EQ(posts, 1);
    // The callback refers to a local variable, so it must be gone before the test returns. The
    // checks above use EXPECT, which lets a failing test still get here.
    center.removeObserver(&posts);
}
