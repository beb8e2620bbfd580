// The desks that no floor places, made in a room as a room of the game would place them: the
// two desks with chairs sit on the mouse and turn with the arrow keys; the plain desk looks
// its place up in the registry and goes where that place is used up.
#include <gtest/gtest.h>

#include "runtime/ds_list.h"
#include "runtime/input.h"
#include "runtime/objects.h"
#include "runtime/rooms.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"
#include "startup/rooms_table.h"
#include "startup/startup_world.h"
#include "world/props.h"

namespace {

class UnplacedProps : public StartupWorld {
protected:
    UnplacedProps() {
        enter_a_level_room();
    }
    ~UnplacedProps() override { gm::input_reset(); }

    template <class T>
    static T& make(int object, gm::real x, gm::real y) {
        return *gm::find<T>(gm::instance_create_depth(x, y, 0, object));
    }
};

TEST_F(UnplacedProps, DesksWithChairsSitOnTheMouseFromTheirFirstStep) {
    for (int object : {obj_index::obj_comp_desk_n_chair, obj_index::obj_comp_desk_2}) {
        SCOPED_TRACE(object);
        gm::feed_mouse_move(300, 200);
        auto& desk = make<obj_comp_desk_n_chair>(object, 20, 30);
        EXPECT_EQ(desk.x, 20);
        gm::step_frame();
        EXPECT_EQ(desk.x, gm::mouse_x());
        EXPECT_EQ(desk.y, gm::mouse_y());
        EXPECT_EQ(desk.x, 300);
        gm::feed_mouse_move(120, 80);
        gm::step_frame();
        EXPECT_EQ(desk.x, 120);
        EXPECT_EQ(desk.y, 80);
        gm::instance_destroy(desk.id);
    }
}

TEST_F(UnplacedProps, DesksWithChairsTurnADegreeAStepWhileAnArrowKeyIsHeld) {
    struct turn_case {
        std::vector<int> keys;
        gm::real turned;   // after 90 steps
    };
    const turn_case cases[] = {{{gm::vk_left}, 90}, {{gm::vk_right}, -90}, {{gm::vk_left, gm::vk_right}, 0}};
    for (int object : {obj_index::obj_comp_desk_n_chair, obj_index::obj_comp_desk_2})
        for (const turn_case& c : cases) {
            SCOPED_TRACE(testing::Message() << object << " turning " << c.turned.value());
            auto& desk = make<obj_comp_desk_n_chair>(object, 0, 0);
            desk.image_angle = 10;
            for (int vk : c.keys) gm::feed_key_down(vk);
            for (int i = 0; i < 90; ++i) gm::step_frame();
            for (int vk : c.keys) gm::feed_key_up(vk);
            gm::step_frame();
            EXPECT_EQ(desk.image_angle, 10 + c.turned);   // without bound, never wrapped
            gm::instance_destroy(desk.id);
        }
}

TEST_F(UnplacedProps, ThePlainDeskStaysUnlessTheRegistryMarksItsPlaceUsed) {
    auto& kept = make<obj_comp_desk>(obj_index::obj_comp_desk, 64, 96);
    EXPECT_EQ(kept.my_id, get_my_id(kept));
    EXPECT_TRUE(gm::instance_exists(kept.id));   // no placer registers desks: it stays
    const std::string place = kept.my_id;

    assign_id(kept.id);
    change_true_to_false(kept);
    gm::instance_destroy(kept.id);
    gm::step_frame();
    const int again = gm::instance_create_depth(64, 96, 0, obj_index::obj_comp_desk);
    EXPECT_FALSE(gm::instance_exists(again));   // its place is used up: it goes at once
    const int elsewhere = gm::instance_create_depth(128, 96, 0, obj_index::obj_comp_desk);
    EXPECT_TRUE(gm::instance_exists(elsewhere));
    EXPECT_EQ(gm::ds_list_find_value(myglobal.custom_id_used, gm::ds_list_find_index(myglobal.custom_id, place)),
              gm::Value("False"));
}

}  // namespace
