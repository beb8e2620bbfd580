/*
 * Ranks three boxes by distance from a point and checks which id instance_nth_nearest gives for
 * each rank. The fixture places them at x 100, 300 and 200, so creation order differs from
 * distance order and cannot pass for it.
 */
#include "startup/instance_nth_nearest.h"

#include <gtest/gtest.h>

#include "runtime/ds_priority.h"
#include "runtime/sprites.h"
#include "startup_world.h"

namespace {

class NthNearest : public StartupWorld {
protected:
    static constexpr int chair = 400;
    static constexpr int nothing_here = 401;

    NthNearest() {
        gm::SpriteDef box;
        box.width = 32;
        box.height = 32;
        gm::sprite_define(0, box);
        for (int index : {chair, nothing_here}) {
            gm::ObjectDef def;
            def.index = index;
            def.name = "object" + std::to_string(index);
            def.sprite = 0;
            gm::define_object<gm::Instance>(def);
        }
        near = gm::instance_create_depth(100, 0, 0, chair);    // box 100..131
        far = gm::instance_create_depth(300, 0, 0, chair);
        middle = gm::instance_create_depth(200, 0, 0, chair);
    }

    int near = 0, far = 0, middle = 0;
};

TEST_F(NthNearest, RankIsHeldToTheInstancesThereAre) {
    struct rank_case {
        gm::real n;
        int* expected;
    };
    // Ranks below 1 are held to 1 and 9 is held to 3; 2.9 is cut to 2, where rounding would give
    // the third.
    const rank_case cases[] = {{1, &near}, {2, &middle}, {3, &far}, {0, &near}, {-2, &near}, {9, &far}, {2.9, &middle}};
    for (const auto& c : cases) EXPECT_EQ(instance_nth_nearest(0, 0, chair, c.n), *c.expected) << c.n.value();
    // No priority queue may outlive a call, or each query would leave one behind.
    EXPECT_EQ(gm::ds_priority_count(), 0);
}

TEST_F(NthNearest, PointInsideABoxIsDistanceZero) {
    // The point lies in far's box, 300..331 by 0..31; middle's box ends at 231, 79 pixels away.
    EXPECT_EQ(instance_nth_nearest(310, 10, chair, 1), far);
}

TEST_F(NthNearest, NoInstanceIsNoone) {
    EXPECT_EQ(instance_nth_nearest(0, 0, nothing_here, 1), gm::noone);
}

}  // namespace
