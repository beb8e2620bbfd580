// The player walking onto keys and weapon pick-ups on a built floor.
#include <string>

#include "assets/sprite_index.h"
#include "inventory/obj_inventory.h"
#include "level/population/population_fixture.h"
#include "startup/display_text.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

// A floor with nothing on it but the player (given a tile's body), the inventory and the
// controllers, so that what the player touches is only what a test puts there.
class PickupTest : public PopulationTest {
protected:
    // A failed ASSERT here keeps the test body from running, which is why the tests use player and
    // inventory without checking them again.
    void SetUp() override {
        PopulationTest::SetUp();
        build_and_settle(3189619536);
        // Destroying by parent index takes the child objects too. It waits until the floor has
        // been built and settled, when these instances exist.
        for (int family : {obj_index::obj_allKeys, obj_index::obj_allDoors, obj_index::obj_all_weapons,
                           obj_index::obj_elevator_parent, obj_index::obj_enemy_parent, obj_index::obj_goodguy_room1,
                           obj_index::obj_furniture_parent, obj_index::obj_windows_parent, obj_index::obj_turretData})
            gm::instance_destroy(family);
        player = gm::first_of(obj_index::obj_player);
        ASSERT_NE(player, nullptr);
        player->mask_index = spr::spr_tile_probe;
        inventory = gm::first_of<obj_inventory>(obj_index::obj_inventory);
        ASSERT_NE(inventory, nullptr);
    }

    // Made as a placer makes it: created on the player's tile and registered.
    int place_on_player(int obj) {
        // Callers get the id, not a pointer, because the step that picks the object up may destroy
        // it; an id can still be asked about afterwards.
        const int id = gm::instance_create_depth(player->x, player->y, 0, obj);
        assign_id(id);
        return id;
    }

    // Fills cells 1 to 30 with 201, the item the pistol also leaves in its cell. Index 0 is left
    // alone.
    void fill_inventory() {
        for (int cell = 1; cell <= 30; ++cell) inventory->inv[static_cast<size_t>(cell)] = 201;
    }

    // Works from the name alone, so it can be asked after the instance is gone. "True" means the
    // place is still unused, "False" that it has been used up.
    static std::string flag_of(const std::string& key) { return gm::string(am_I_used(get_my_position(key))); }

    // Looked up anew on each call and null while no message exists, so assert on it before reading
    // through it.
    const obj_display_text* message() { return gm::first_of<obj_display_text>(obj_index::obj_display_text); }

    // Both are found again for each test in SetUp. The world holds the instances; the fixture only
    // points at them.
    gm::Instance* player = nullptr;
    obj_inventory* inventory = nullptr;
};

struct key_case {
    int object;
    int item_id;
    const char* message;
    int duration;
};

}  // namespace

TEST_F(PickupTest, KeyTakenGoesToTheFirstFreeCellWithItsMessageAndStaysTaken) {
    const key_case cases[] = {{obj_index::obj_yellow_key, 104, "yellow swipe key collected", 60},
                              {obj_index::obj_green_key, 103, "green swipe key collected", 60},
                              {obj_index::obj_red_key, 101, "red swipe key collected", 90},
                              {obj_index::obj_blue_key, 102, "blue swipe key collected", 90}};
    for (const key_case& k : cases) {
        SCOPED_TRACE(k.message);
        // Each colour on a spot of its own: the registry names places, not objects.
        player->x += 64;
        // Clears what the previous colour left behind, so that the message checked below can only
        // come from this key.
        gm::instance_destroy(obj_index::obj_display_text);
        myglobal.already_displaying = 0;
        // Without this the key from the previous pass would still lie in cell 2 and the next one
        // would go elsewhere.
        for (size_t cell = 1; cell <= 30; ++cell) inventory->inv[cell] = 0;
        inventory->inv[1] = 201;   // cell 1 taken: the key goes to cell 2
        const int key = place_on_player(k.object);
        // Read before the step, since the pick-up destroys the key and its name could no longer be
        // taken from it.
        const std::string key_name = get_my_id(*gm::world().find(key));
        gm::step_frame();

        EXPECT_FALSE(gm::instance_exists(key));
        EXPECT_EQ(inventory->inv[2], k.item_id);
        // The key fills one cell only and does not spill into the next.
        EXPECT_EQ(inventory->inv[3], 0);
        EXPECT_EQ(flag_of(key_name), "False");
        ASSERT_NE(message(), nullptr);
        EXPECT_EQ(message()->disp_string, gm::Value(k.message));
        EXPECT_EQ(message()->duration, k.duration);

        // Taken once, a key made at the same place removes itself at once.
        EXPECT_FALSE(gm::instance_exists(gm::instance_create_depth(player->x, player->y, 0, k.object)));
    }
}

// A refused key must leave no trace: if its place were marked used although the key was never
// taken, a key made there later would remove itself.
TEST_F(PickupTest, KeyStaysWhereItLiesWhenTheInventoryIsFull) {
    fill_inventory();
    const int key = place_on_player(obj_index::obj_yellow_key);
    const std::string key_name = get_my_id(*gm::world().find(key));
    gm::step_frame();
    EXPECT_TRUE(gm::instance_exists(key));
    EXPECT_EQ(flag_of(key_name), "True");
    EXPECT_EQ(message(), nullptr);
    EXPECT_EQ(gm::instance_number(obj_index::obj_display_text), 0);
}

TEST_F(PickupTest, WeaponPickedUpIsGrantedSelectedAndNeverComesBack) {
    // Starts on another weapon, so that the 1 expected after the step proves the pistol was
    // selected and was not simply selected already.
    myglobal.weapon_using = 2;
    const int pistol = place_on_player(obj_index::obj_pistol);
    // Checked before the step, while the pistol still exists.
    EXPECT_EQ(gm::world().find(pistol)->image_index, 4);
    gm::step_frame();

    const myglobal_store& mg = myglobal;
    EXPECT_FALSE(gm::instance_exists(pistol));
    EXPECT_EQ(inventory->inv[1], 201);
    EXPECT_EQ(mg.obj_pistol_collected, 1);
    EXPECT_EQ(mg.weapon_collected, 1);
    EXPECT_EQ(mg.weapon_using, 1);
    EXPECT_EQ(mg.amountofweaponscarrying, 1);
    EXPECT_EQ(mg.weaponArray[1].col_available, 1);
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->disp_string, gm::Value("pistol collected"));
    EXPECT_EQ(message()->duration, 90);
    // Made at (0, 0) and not where the first one lay, so the refusal does not hang on the place,
    // unlike that of a taken key.
    EXPECT_FALSE(gm::instance_exists(gm::instance_create_depth(0, 0, 0, obj_index::obj_pistol)));
}

TEST_F(PickupTest, WeaponStaysWhereItLiesWhenTheInventoryIsFull) {
    fill_inventory();
    const int frost = place_on_player(obj_index::obj_frostthrower);
    gm::step_frame();
    const myglobal_store& mg = myglobal;
    EXPECT_TRUE(gm::instance_exists(frost));
    EXPECT_EQ(mg.obj_frostthrower_collected, 0);
    // Looser than its neighbours: it only rules out the value a pick-up sets, not any other
    // starting value.
    EXPECT_NE(mg.weapon_collected, 1);
    EXPECT_EQ(mg.amountofweaponscarrying, 0);
    EXPECT_EQ(gm::instance_number(obj_index::obj_display_text), 0);
}
