// A locked door touched by the player on a built floor: with its key it opens at once, without
// it it names the key and opens one question box; the older key doors turn into open doors.
#include <string>

#include "inventory/obj_inventory.h"
#include "level/population/population_fixture.h"
#include "runtime/camera.h"
#include "runtime/ds_list.h"
#include "runtime/mp_grid.h"
#include "startup/display_text.h"
#include "startup/global_store.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"
#include "world/locked_doors.h"
#include "world/obj_drawquestion.h"

namespace {

// Puts locked doors on a built floor, stands the player in them for one frame and checks the
// result. The fixture removes the floor's own doors and keys, so each test meets only what it
// adds. A touch can show up in the door itself, the message, the question box, the registry of
// used places and the blocked grid cells. Two global flags link the tests' steps: one holds back a
// door's message, the other its question box. Loops over many doors therefore clear the scene
// before each case, then give a key, place the door and touch it.
struct door_case {
    int object;
    int key;
    const char* no_key_message;
    // A door at 1200, 1200 is in cell 37, 37. An EW door also frees 38, 37 and an SW door 37, 38.
    int second_dx, second_dy;   // the other cell it frees, from its own
};

const door_case door_cases[] = {
    {obj_index::obj_locked_door_EW_Yellow, 104, "not carrying yellow key", 1, 0},
    {obj_index::obj_locked_door_EW_Green, 103, "not carrying green key", 1, 0},
    {obj_index::obj_locked_door_EW_Red, 101, "not carrying red key", 1, 0},
    {obj_index::obj_locked_door_EW_Blue, 102, "not carrying blue key", 1, 0},
    {obj_index::obj_locked_door_SW_Yellow, 104, "not carrying yellow key", 0, 1},
    {obj_index::obj_locked_door_SW_Green, 103, "not carrying green key", 0, 1},
    {obj_index::obj_locked_door_SW_Red, 101, "not carrying red key", 0, 1},
    {obj_index::obj_locked_door_SW_Blue, 102, "not carrying blue key", 0, 1},
};
// Each door is tried with all four keys, so it meets its own and three wrong ones.
constexpr int keys[] = {101, 102, 103, 104};

class DoorContactTest : public PopulationTest {
protected:
    void SetUp() override {
        PopulationTest::SetUp();
        build_and_settle(3189619536);
        // This must follow the build. A door left from the floor could react to the moved player,
        // and a key left lying could be picked up and open a door that should stay shut.
        gm::instance_destroy(obj_index::obj_allDoors);
        gm::instance_destroy(obj_index::obj_allKeys);
        player_ = gm::first_of(obj_index::obj_player);
        // A fatal failure here keeps the test body from running, so the tests can use player_
        // without checking it again.
        ASSERT_NE(player_, nullptr);
    }

    // Empties the inventory and the screen of messages and boxes, then lets the latch go.
    void clear_the_scene() {
        auto* inv = gm::first_of<obj_inventory>(obj_index::obj_inventory);
        // Inventory cells count from 1 up to and including total_slots, and 0 empties one.
        for (gm::real cell = 1; cell <= inv->total_slots; cell += 1) inv->set_cell(cell, 0);
        gm::instance_destroy(obj_index::obj_display_text);
        gm::instance_destroy(obj_index::obj_drawquestion);
        gm::instance_destroy(obj_index::obj_allDoors);
        // Left at 1, the first flag would keep the next door's message from showing and the second
        // would keep its question box away.
        myglobal.already_displaying = 0;
        myglobal.dont_display_me = 0;
        gm::world().free_destroyed();
    }

    // A door registered as the placers do, at a free spot away from the floor's walls.
    int place_door(int object, gm::real x, gm::real y) {
        // Creating the door does not stand in for assign_id here: the tests read the registry
        // entry for its place afterwards, so the door is registered at once.
        const int door = gm::instance_create_depth(x, y, 0, object);
        assign_id(door);
        return door;
    }

    // The player stands inside the door and one step runs.
    void touch(int door) {
        const gm::Instance* d = gm::world().find(door);
        ASSERT_NE(d, nullptr);
        // 16 pixels in on both axes, half a grid cell, puts the player within the door rather than
        // on its corner.
        player_->x = d->x + 16;
        player_->y = d->y + 16;
        gm::step_frame();
    }

    // An empty string means no message is up, which the last test relies on.
    std::string message_shown() {
        const auto* m = gm::first_of<obj_display_text>(obj_index::obj_display_text);
        return m ? gm::string(m->disp_string) : "";
    }

    // Two lists run side by side: the index of the id in the first finds its flag in the second.
    // The flags are the strings "True" and "False", not booleans, and "False" marks a used place.
    static gm::Value registry_flag(const std::string& key) {
        return gm::ds_list_find_value(myglobal.custom_id_used, gm::ds_list_find_index(myglobal.custom_id, key));
    }

    gm::Instance* player_ = nullptr;
};

}  // namespace

TEST_F(DoorContactTest, EachDoorOpensWithItsOwnKeyOnly) {
    const int grid = myglobal.playinglevel_grid;
    // Counts the 32 cases, laid out eight to a row and 96 pixels apart. Spot 9 is at 1296, 1296.
    // Three cells between doors keep their two-cell footprints from overlapping.
    int spot = 0;
    for (const door_case& c : door_cases) {
        for (int key : keys) {
            SCOPED_TRACE("door " + std::to_string(c.object) + " key " + std::to_string(key));
            clear_the_scene();
            inv_add_item(key, 1);
            // A door opened with its key marks its place for good: each case has its own.
            const gm::real x = 1200 + (spot % 8) * 96, y = 1200 + (spot / 8) * 96;
            ++spot;
            const int door = place_door(c.object, x, y);
            // Taken before the touch, because the right key destroys the door and its id could no
            // longer be asked for.
            const std::string place = get_my_id(*gm::world().find(door));
            const int cx = static_cast<int>(x.v) / 32, cy = static_cast<int>(y.v) / 32;
            // Both cells are blocked by hand, so finding them at 0 later proves that opening the
            // door freed them.
            gm::mp_grid_add_cell(grid, cx, cy);
            gm::mp_grid_add_cell(grid, cx + c.second_dx, cy + c.second_dy);
            // Pretends a question was answered correctly earlier. Opening by key must reset this
            // to 0, and a wrong key must not profit from it.
            myglobal.picked_correct_answer = 1;
            touch(door);
            if (key == c.key) {
                EXPECT_FALSE(gm::instance_exists(door));
                EXPECT_EQ(message_shown(), "unlocked");
                EXPECT_EQ(registry_flag(place), gm::Value("False"));
                EXPECT_EQ(gm::mp_grid_get_cell(grid, cx, cy), 0);
                EXPECT_EQ(gm::mp_grid_get_cell(grid, cx + c.second_dx, cy + c.second_dy), 0);
                EXPECT_EQ(myglobal.picked_correct_answer, 0);
                EXPECT_FALSE(gm::instance_exists(obj_index::obj_drawquestion));
            } else {
                // An earlier box's right answer opens nothing: the no-key road runs.
                EXPECT_TRUE(gm::instance_exists(door));
                EXPECT_EQ(message_shown(), c.no_key_message);
                EXPECT_EQ(registry_flag(place), gm::Value("True"));
                EXPECT_EQ(gm::mp_grid_get_cell(grid, cx, cy), -1);
                EXPECT_TRUE(gm::instance_exists(obj_index::obj_drawquestion));
            }
        }
    }
}

TEST_F(DoorContactTest, WithoutTheKeyOneBoxCentredOnTheViewHoldsTheDoorsId) {
    const int cam = gm::view_get_camera(0);
    gm::camera_set_view_target(cam, gm::noone);   // a still view, so its centre is known
    gm::camera_set_view_pos(cam, 1400, 1500);
    const int door = place_door(obj_index::obj_locked_door_EW_Red, 1600, 1600);
    const int other = place_door(obj_index::obj_locked_door_EW_Blue, 1632, 1600);
    // The player overlaps both: the first door makes the box, the second finds it and does nothing.
    player_->x = 1632;
    player_->y = 1616;
    gm::step_frame();
    ASSERT_EQ(gm::instance_number(obj_index::obj_drawquestion), 1);
    const auto* box = gm::first_of<obj_drawquestion>(obj_index::obj_drawquestion);
    // The box keeps the id of the door that made it, here the red one, which was created first.
    EXPECT_EQ(box->instance_created_me, door);
    EXPECT_EQ(message_shown(), "not carrying red key");
    EXPECT_EQ(box->depth, -20);
    EXPECT_EQ(box->x, 1400 + gm::camera_get_view_width(cam) / 2);
    EXPECT_EQ(box->y, 1500 + gm::camera_get_view_height(cam) / 2);

    // While the box stands, further contact changes nothing.
    const int box_id = box->id;
    // Two more frames of contact would show up as extra boxes, or as a new id if the box were
    // replaced.
    gm::step_frame();
    gm::step_frame();
    EXPECT_EQ(gm::instance_number(obj_index::obj_drawquestion), 1);
    EXPECT_EQ(gm::instance_find(obj_index::obj_drawquestion, 0), box_id);
    EXPECT_TRUE(gm::instance_exists(door));
    EXPECT_TRUE(gm::instance_exists(other));
}

TEST_F(DoorContactTest, WithAnotherMessageShowingOnlyTheBoxAppears) {
    // The message and the box are held back separately: a message already showing silences the
    // door's own text but not its question.
    display_text(player_->x, player_->y, "something else", 0, 90);
    myglobal.already_displaying = 1;   // as its Draw keeps it while it shows
    const int door = place_door(obj_index::obj_locked_door_EW_Yellow, 1600, 1600);
    touch(door);
    EXPECT_EQ(message_shown(), "something else");
    EXPECT_TRUE(gm::instance_exists(obj_index::obj_drawquestion));
}

TEST_F(DoorContactTest, WhileTheLatchIsShutNoBoxStandsAndNoIdIsHandedOver) {
    // The reverse of the test above: this flag stops only the box, and the door still names its
    // key.
    myglobal.dont_display_me = 1;
    const int door = place_door(obj_index::obj_locked_door_EW_Yellow, 1600, 1600);
    touch(door);
    EXPECT_FALSE(gm::instance_exists(obj_index::obj_drawquestion));
    EXPECT_EQ(message_shown(), "not carrying yellow key");
    EXPECT_TRUE(gm::instance_exists(door));
}

TEST_F(DoorContactTest, KeyCarriedOpensTheDoorAndLeavesAnotherDoorsBoxAlone) {
    const int first = place_door(obj_index::obj_locked_door_EW_Yellow, 1600, 1600);
    touch(first);
    const auto* box = gm::first_of<obj_drawquestion>(obj_index::obj_drawquestion);
    ASSERT_NE(box, nullptr);
    const int box_id = box->id;
    // The red key is given only after the yellow door has made its box, so the box belongs to a
    // door that is still locked.
    inv_add_item(101, 1);
    // 800 pixels from the first door, so the player no longer touches that one.
    const int red = place_door(obj_index::obj_locked_door_SW_Red, 2400, 1600);
    touch(red);
    EXPECT_FALSE(gm::instance_exists(red));
    EXPECT_TRUE(gm::instance_exists(box_id));
    EXPECT_EQ(gm::find<obj_drawquestion>(box_id)->instance_created_me, first);
}

TEST_F(DoorContactTest, OlderDoorsOpenIntoOpenDoorsWithTheirKey) {
    struct older_case {
        int object;
        int key;
        const char* no_key_message;
        // The open door keeps the locked one's id and only its object changes, so the test looks
        // it up by the same id afterwards.
        int opens_into;
    };
    const older_case cases[] = {
        {obj_index::obj_doorNSYellowLocked, 104, "not carrying yellow key", obj_index::obj_doorNSUnlocked},
        {obj_index::obj_doorEWYellowLocked, 104, "not carrying yellow key", obj_index::obj_doorEWUnlocked},
        {obj_index::obj_doorEWBlueLocked, 102, "not carrying blue key", obj_index::obj_doorEWUnlocked},
        {obj_index::obj_doorNSRedLockerd, 101, "not carrying red key", obj_index::obj_doorNSUnlocked},
    };
    int spot = 0;
    for (const older_case& c : cases) {
        for (int key : keys) {
            SCOPED_TRACE("door " + std::to_string(c.object) + " key " + std::to_string(key));
            clear_the_scene();
            inv_add_item(key, 1);
            const int door = place_door(c.object, 1200 + (spot % 8) * 96, 1200 + (spot / 8) * 96);
            ++spot;
            touch(door);
            const gm::Instance* now = gm::world().find(door);
            ASSERT_NE(now, nullptr);
            EXPECT_TRUE(now->is_live());
            if (key == c.key) {
                EXPECT_EQ(now->object_index, c.opens_into);
                EXPECT_EQ(message_shown(), "unlocked");
                EXPECT_EQ(gm::instance_find(obj_index::obj_inventory, 0) != gm::noone, true);
                EXPECT_EQ(inv_check_if_in(key), 1);   // the key stays carried
            } else {
                EXPECT_EQ(now->object_index, c.object);
                EXPECT_EQ(message_shown(), c.no_key_message);
                if (c.object == obj_index::obj_doorNSRedLockerd) {
                    EXPECT_EQ(gm::first_of<obj_display_text>(obj_index::obj_display_text)->duration, 60);
                }
            }
            // Older doors never ask a question in these cases, with the right key or a wrong one.
            EXPECT_FALSE(gm::instance_exists(obj_index::obj_drawquestion));
        }
    }
    // Made where the registry marks its place used, a locked one is open from the start; an
    // open door's touch changes nothing.
    clear_the_scene();
    const int used = place_door(obj_index::obj_doorNSYellowLocked, 1600, 1600);
    // The door must still exist here, since its instance is what leads to the registry entry. It
    // is then destroyed and freed, so the next door at 1600, 1600 is a new one at a used place.
    change_true_to_false(*gm::world().find(used));
    gm::instance_destroy(used);
    gm::world().free_destroyed();
    const int again = gm::instance_create_depth(1600, 1600, 0, obj_index::obj_doorNSYellowLocked);
    // Checked before any frame runs: the door turns into an open one while being created.
    EXPECT_EQ(gm::world().find(again)->object_index, obj_index::obj_doorNSUnlocked);
    touch(again);
    EXPECT_EQ(gm::world().find(again)->object_index, obj_index::obj_doorNSUnlocked);
    // The scene was cleared first, so no older message is holding this one back: the open door
    // really says nothing.
    EXPECT_EQ(message_shown(), "");
}
