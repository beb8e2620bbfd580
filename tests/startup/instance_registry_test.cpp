/*
 * Checks the registry that remembers which placed things are used up. Two lists run in parallel:
 * custom_id holds keys built from room, position and scales, custom_id_used holds "True" or
 * "False" at the same position. An instance asks registry_create in its Create event, and its
 * placer calls assign_id afterwards. The object kind is not in the key, so a used spot also stops
 * a different object.
 */
#include "startup/instance_registry.h"

#include <gtest/gtest.h>

#include "runtime/ds_list.h"
#include "runtime/rooms.h"
#include "startup/rooms_table.h"
#include "startup_world.h"

namespace {

// A room named as the level room, the registry's lists, and two kinds of placed thing.
class InstanceRegistry : public StartupWorld {
protected:
    static constexpr int thing = 200;
    static constexpr int other_thing = 201;

    // Consults the registry in its Create event and goes when its spot is used up.
    class registered : public gm::Instance {
    public:
        // An unregistered key gives undefined, not "False", so a first visit survives. Create runs
        // inside instance_create_depth, before place() can set the scales.
        void create() override {
            if (registry_create(*this) == gm::Value("False")) instance_destroy();
        }
    };

    InstanceRegistry() {
        gm::ObjectDef a;
        a.index = thing;
        a.name = "thing";
        gm::define_object<registered>(a);
        gm::ObjectDef b;
        b.index = other_thing;
        b.name = "other_thing";
        gm::define_object<registered>(b);
        enter_a_level_room();
    }

    // A placer's way: create, then register.
    int place(int object, gm::real x, gm::real y, gm::real xscale = 1, gm::real yscale = 1) {
        const int id = gm::instance_create_depth(x, y, 0, object);
        // An instance that destroyed itself in Create may no longer be found, so the scales are
        // set only on one that is.
        if (gm::Instance* inst = gm::world().find(id)) {
            inst->image_xscale = xscale;
            inst->image_yscale = yscale;
        }
        assign_id(id);
        return id;
    }

    // The id must belong to an instance the world still finds, as the pointer is used unchecked.
    gm::Instance& at(int id) { return *gm::world().find(id); }
    int entries() const { return gm::ds_list_size(myglobal.custom_id); }
};

// Whole numbers print bare and others with two decimals, so 416.001 gives "416.00" while 416 gives
// "416".
TEST_F(InstanceRegistry, KeyIsRoomPositionAndScalesAsTheRuntimePrintsThem) {
    struct key_case {
        double x, y, xscale, yscale;
        const char* key;
    };
    const key_case cases[] = {
        {416, 224, 1, 1, "rm_level,416,224,1,1"},
        {416.5, 224, 1, 1, "rm_level,416.50,224,1,1"},
        {416.001, 0, -1, 1, "rm_level,416.00,0,-1,1"},
        {-0.25, 32, 0.5, 2, "rm_level,-0.25,32,0.50,2"},
    };
    for (const auto& c : cases) {
        gm::Instance& inst = at(gm::instance_create_depth(c.x, c.y, 0, thing));
        inst.image_xscale = c.xscale;
        inst.image_yscale = c.yscale;
        EXPECT_EQ(get_my_id(inst), c.key);
    }
}

TEST_F(InstanceRegistry, SameSpotAndScalesShareOneEntry) {
    const int first = place(thing, 416, 224);
    const int second = place(other_thing, 416, 224);
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(assign_id(second), 0);   // already listed at position 0
    EXPECT_EQ(entries(), 1);
    // The flag is changed through the second instance and read through the first, which shows that
    // both use one entry.
    change_true_to_false(at(second));
    EXPECT_EQ(registry_create(at(first)), gm::Value("False"));
}

TEST_F(InstanceRegistry, MirroredInstanceAndPositionsThatPrintApartHaveTheirOwnKeys) {
    place(thing, 416, 224);
    place(thing, 416, 224, -1, 1);
    place(thing, 416.5, 224);
    // The three keys differ in one part each: "416,224,1,1", "416,224,-1,1" and "416.50,224,1,1".
    EXPECT_EQ(entries(), 3);
    place(thing, 416.001, 100);
    place(thing, 416.004, 100);   // prints as 416.00 too
    EXPECT_EQ(entries(), 4);
}

TEST_F(InstanceRegistry, FirstVisitIsUnregisteredInCreateThenTrue) {
    const int id = gm::instance_create_depth(64, 64, 0, thing);
    // Still undefined, as creating an instance does not register it; only assign_id adds the key.
    EXPECT_TRUE(registry_create(at(id)).is_undefined());
    assign_id(id);
    EXPECT_EQ(registry_create(at(id)), gm::Value("True"));
    EXPECT_EQ(gm::ds_list_find_value(myglobal.custom_id_used, 0), gm::Value("True"));
}

TEST_F(InstanceRegistry, UsedSpotRemovesALaterInstanceOfAnotherKind) {
    const int key = place(thing, 96, 160);
    change_true_to_false(at(key));
    at(key).instance_destroy();
    const int later = place(other_thing, 96, 160);   // a later floor, another object
    EXPECT_FALSE(gm::instance_exists(later));
    // The same object 32 pixels lower has another key, so it stays.
    EXPECT_TRUE(gm::instance_exists(place(other_thing, 96, 192)));
}

TEST_F(InstanceRegistry, DestroyedInstanceRegistersFailureOnce) {
    const int gone = gm::instance_create_depth(0, 0, 0, thing);
    gm::instance_destroy(gone);
    // The first call finds no entry, gives -1 and adds one; the second finds that entry at
    // position 0.
    EXPECT_EQ(assign_id(gone), -1);
    EXPECT_EQ(assign_id(gone), 0);
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(gm::ds_list_find_value(myglobal.custom_id, 0), gm::Value("Failure!"));
    EXPECT_EQ(gm::ds_list_find_value(myglobal.custom_id_used, 0), gm::Value("True"));
}

TEST_F(InstanceRegistry, UnregisteredKeyStaysUnregistered) {
    const int id = gm::instance_create_depth(10, 10, 0, thing);
    EXPECT_EQ(get_my_position(get_my_id(at(id))), -1);
    // Both positions are outside the empty list, and the answer is undefined, not "False".
    EXPECT_TRUE(am_I_used(-1).is_undefined());
    EXPECT_TRUE(am_I_used(0).is_undefined());
    // Changing the flag of an unlisted key must not add an entry, or the two lists would stop
    // matching.
    change_true_to_false(at(id));
    change_false_to_true(at(id));
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(gm::ds_list_size(myglobal.custom_id_used), 0);
}

TEST_F(InstanceRegistry, FlagsMoveBetweenTrueAndFalseAndAssignKeepsThem) {
    const int id = place(thing, 32, 32);
    change_true_to_false(at(id));
    // Assigning a listed key again must leave its flag alone; resetting it to "True" would bring a
    // used thing back.
    assign_id(id);
    EXPECT_EQ(registry_create(at(id)), gm::Value("False"));
    change_false_to_true(at(id));
    EXPECT_EQ(registry_create(at(id)), gm::Value("True"));
}

}  // namespace
