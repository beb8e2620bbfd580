// The fade to black that hides a floor rebuild, paced by drawn frames.
#include <gtest/gtest.h>

#include "frontend/obj_fade.h"
#include "play_world.h"
#include "startup/object_indices.h"

namespace {

class FadeRebuild : public PlayWorld {
protected:
    // A rebuild replaces the generator instance, so a changed id is the sign that a new floor was
    // made.
    static int generator() { return gm::instance_find(obj_index::obj_generate_level, 0); }
};

TEST_F(FadeRebuild, RebuildsOnceAtFullBlackAndReleasesMovementWhenClear) {
    // Movement is locked beforehand, since otherwise its release at the end of the fade could not
    // be seen.
    myglobal.playercanmove = 0;
    const int id = gm::instance_create_depth(0, 0, 0, obj_index::obj_fade);
    ASSERT_NE(gm::find<obj_fade>(id), nullptr);
    int generator_id = generator();
    ASSERT_NE(generator_id, gm::noone);
    int rebuilds = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        step();
        if (generator() != generator_id) {
            ++rebuilds;
            generator_id = generator();
            EXPECT_EQ(frame, 20) << "the floor is rebuilt at full black";
        }
        const auto* fade = gm::find<obj_fade>(id);
        if (frame < 40) {
            ASSERT_NE(fade, nullptr) << frame;
            // Alpha moves by 0.05 a frame: 20 frames up to 1, then 20 down, so frame 30 has 0.05 *
            // 10 = 0.5. The direction has already turned to -1 in frame 20 itself, the one in
            // which the floor is rebuilt.
            const double expected = frame <= 20 ? 0.05 * frame : 0.05 * (40 - frame);
            EXPECT_NEAR(fade->a.v, expected, 1e-9) << frame;
            EXPECT_EQ(fade->fade, frame < 20 ? 1 : -1) << frame;
            EXPECT_EQ(myglobal.playercanmove, 0) << frame;
        } else {
            EXPECT_EQ(fade, nullptr) << "gone after the 40th frame";
            EXPECT_EQ(myglobal.playercanmove, 1);
        }
    }
    EXPECT_EQ(rebuilds, 1);
    EXPECT_NE(gm::first_of(obj_index::obj_player), nullptr) << "the new floor has a player";
    // A few more frames catch a second rebuild that comes after the fade has gone.
    step(5);
    EXPECT_EQ(generator(), generator_id) << "no further rebuild";
}

}  // namespace
