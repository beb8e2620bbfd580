/*
 * Checks the order in which priority queues give up their values, how entries are found and
 * changed by value, and how handles are numbered and freed. The ordering tests fill the fixture's
 * queue and empty it from one end, reading the result as a string. The last test uses up the whole
 * handle range, so it depends on no other queue being alive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console_capture.h"
#include "runtime/ds.h"
#include "runtime/ds_priority.h"

using gm::Value;

namespace {

class PriorityTest : public ::testing::Test {
protected:
    void SetUp() override { queue = gm::ds_priority_create(); }
    void TearDown() override {
        // A queue is destroyed just once, even if a test has already done so.
        if (gm::ds_priority_exists(queue)) gm::ds_priority_destroy(queue);
    }
    // Empties the queue from one end, as text.
    std::string drain(bool from_max) {
        std::string out;
        while (!gm::ds_priority_empty(queue)) {
            Value v = from_max ? gm::ds_priority_delete_max(queue) : gm::ds_priority_delete_min(queue);
            out += gm::string(v) + " ";
        }
        return out;
    }
    int queue = -1;
};

TEST_F(PriorityTest, TiesLeaveFirstInFirstOutFromEitherEnd) {
    struct { bool from_max; std::string order; } cases[] = {
        {false, "a b c d e "},
        {true, "d e b c a "},
    };
    for (const auto& c : cases) {
        gm::ds_priority_add(queue, "d", 9);
        gm::ds_priority_add(queue, "b", 5);
        gm::ds_priority_add(queue, "a", 1);
        gm::ds_priority_add(queue, "e", 9.000001);   // equal within the tolerance
        gm::ds_priority_add(queue, "c", 5);
        EXPECT_EQ(drain(c.from_max), c.order);
    }
}

TEST_F(PriorityTest, InstanceIdsAtEqualDistanceComeOutInTheOrderAdded) {
    gm::ds_priority_add(queue, 100003, 64);
    gm::ds_priority_add(queue, 100001, 32);
    gm::ds_priority_add(queue, 100002, 32);
    EXPECT_TRUE(gm::ds_priority_delete_min(queue) == 100001);
    EXPECT_TRUE(gm::ds_priority_delete_min(queue) == 100002);
    EXPECT_TRUE(gm::ds_priority_delete_min(queue) == 100003);
    // Taking from an empty queue gives undefined, so a caller can tell it from a stored value.
    EXPECT_TRUE(gm::ds_priority_delete_min(queue).is_undefined());
}

TEST_F(PriorityTest, FindChangeAndDeleteByValue) {
    gm::ds_priority_add(queue, "x", 3);
    gm::ds_priority_add(queue, "y", 7);
    gm::ds_priority_add(queue, "z", 5);
    EXPECT_TRUE(gm::ds_priority_find_priority(queue, "z") == 5);
    EXPECT_TRUE(gm::ds_priority_find_priority(queue, "w").is_undefined());
    gm::ds_priority_change_priority(queue, "x", 10);
    // After the change the priorities are y 7, z 5 and x 10, so "x" has moved from lowest to
    // highest. The find calls look without removing, which is why the size is 2 after one
    // deletion.
    EXPECT_EQ(gm::ds_priority_find_max(queue).as_string(), "x");
    EXPECT_EQ(gm::ds_priority_find_min(queue).as_string(), "z");
    gm::ds_priority_delete_value(queue, "z");
    EXPECT_EQ(gm::ds_priority_size(queue), 2);
    EXPECT_EQ(drain(false), "y x ");
    gm::ds_priority_add(queue, "q", 1);
    gm::ds_priority_clear(queue);
    EXPECT_TRUE(gm::ds_priority_empty(queue));
}

TEST(Priority, CreateDestroyPairsLeaveNothingLiveAndOldHandlesAreReported) {
    int before = gm::ds_live_total();
    int queue = gm::ds_priority_create();
    EXPECT_TRUE(gm::ds_exists(queue, gm::ds_type_priority));
    // A type number that is not known gives false even though the handle is live.
    EXPECT_FALSE(gm::ds_exists(queue, 99));
    gm::ds_priority_add(queue, 1, 1);
    gm::ds_priority_destroy(queue);
    // The queue still held an entry when it was destroyed, so no emptying is needed first.
    EXPECT_EQ(gm::ds_live_total(), before);
    ConsoleCapture console;
    EXPECT_TRUE(gm::ds_priority_delete_min(queue).is_undefined());
    EXPECT_EQ(console.count(), 1u);
}

}  // namespace

namespace {

TEST(Priority, HandlesStayBelowTheFirstInstanceId) {
    std::vector<int> made;
    ConsoleCapture console;
    // Creates queues until one is refused with a negative handle. The handles run from 0 to 99999,
    // and the refusal gives the single message expected below.
    for (;;) {
        int q = gm::ds_priority_create();
        if (q < 0) break;
        ASSERT_LT(q, 100000);
        made.push_back(q);
    }
    EXPECT_EQ(console.count(), 1u);
    // This counts all live queues, not just those in made, so a queue leaked by an earlier test
    // would make it fail.
    EXPECT_EQ(gm::ds_priority_count(), 100000);
    for (int q : made) gm::ds_priority_destroy(q);
    EXPECT_EQ(gm::ds_priority_count(), 0);
    EXPECT_EQ(gm::ds_priority_create(), 0);   // numbering starts again at the bottom
    gm::ds_priority_destroy(0);
}

}  // namespace
