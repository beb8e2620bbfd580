/*
 * Checks how instances come into being, are found, change type and go away, including when this
 * happens in the middle of an event. Creation runs the create event before it returns, and
 * destruction hides an instance from lookups at once, though an event already running continues to
 * its end. Queries by object also cover its descendants. Ids are the lasting way to refer to an
 * instance, and the tests use them to look instances up again.
 */
#include "runtime/world/world_fixture.h"

using namespace fixture;

TEST_F(WorldTest, CreateRunsInsideTheCallAndIdsStartAt100001) {
    int id = gm::instance_create_depth(5, 6, 0, obj_logger);
    EXPECT_EQ(id, gm::first_instance_id);
    EXPECT_EQ(log(), std::vector<std::string>{"logger:create"});
    // An object index that was not defined yields noone, not an exception.
    EXPECT_EQ(gm::instance_create_depth(0, 0, 0, 999), gm::noone);
}

// The returned id may already be dead, so a caller that needs the instance has to check that it
// exists. The destroy event runs inside the destroy call, before the rest of create.
TEST_F(WorldTest, SelfDestroyedInCreateStillReturnsItsIdAndTheEventGoesOn) {
    int id = gm::instance_create_depth(0, 0, 0, obj_self_destroyer);
    EXPECT_NE(id, gm::noone);
    EXPECT_FALSE(gm::instance_exists(id));
    EXPECT_FALSE(gm::instance_exists(obj_self_destroyer));
    EXPECT_EQ(log(), (std::vector<std::string>{"self_destroyer:destroy", "still running after destroy"}));
    gm::instance_destroy(id);   // twice is harmless
    gm::step_frame();
    EXPECT_EQ(gm::world().find(id), nullptr);
}

TEST_F(WorldTest, FamiliesReachDescendantsInWithNumberAndDestroy) {
    int w = gm::instance_create_depth(0, 0, 0, obj_wall);
    int c = gm::instance_create_depth(0, 0, 0, obj_wall_child);
    gm::instance_create_depth(0, 0, 0, obj_block);
    EXPECT_EQ(gm::instance_number(obj_wall), 2);
    EXPECT_EQ(gm::instance_number(obj_wall_child), 1);
    EXPECT_EQ(gm::instance_number(gm::all), 3);
    std::vector<int> seen;
    gm::with(obj_wall, [&](gm::Instance& i) { seen.push_back(i.id); });
    EXPECT_EQ(seen, (std::vector<int>{w, c}));
    // The position counts from 0 over the whole family in creation order, so 1 is the wall's
    // child.
    EXPECT_EQ(gm::instance_find(obj_wall, 1), c);
    EXPECT_TRUE(gm::object_is_ancestor(obj_wall_child, obj_wall));
    EXPECT_FALSE(gm::object_is_ancestor(obj_wall, obj_wall));
    EXPECT_EQ(gm::asset_get_index("obj_wall_child"), obj_wall_child);
    EXPECT_EQ(gm::asset_get_index("spr_box"), spr_box);
    EXPECT_EQ(gm::asset_get_index("nothing"), -1);
    gm::instance_destroy(obj_wall);
    EXPECT_EQ(gm::instance_number(gm::all), 1);
}

// The set to visit is fixed when the loop begins. If new targets joined it, this body would create
// one on each visit and never finish.
TEST_F(WorldTest, WithSetsOtherToTheCallerAndSkipsWhatItCreates) {
    auto* outer = gm::find<Block>(gm::instance_create_depth(0, 0, 0, obj_block));
    gm::instance_create_depth(0, 0, 0, obj_target);
    int visits = 0;
    gm::world().run_as(*outer, nullptr, [&] {
        gm::with(obj_target, [&](gm::Instance& t) {
            ++visits;
            EXPECT_EQ(gm::other_instance(), outer);
            EXPECT_EQ(gm::self_instance(), &t);
            gm::instance_create_depth(0, 0, 0, obj_target);
        });
    });
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(gm::instance_number(obj_target), 2);
}

TEST_F(WorldTest, ReadingAndWritingThroughAnObject) {
    // With no instance there is a null pointer to deal with, whereas for_each simply does nothing.
    EXPECT_EQ(gm::first_of<Block>(obj_block), nullptr);
    gm::for_each<Block>(obj_block, [](Block& b) { b.hits = 9; });   // none: nothing happens
    int first = gm::instance_create_depth(0, 0, 0, obj_block);
    gm::instance_create_depth(0, 0, 0, obj_block);
    gm::for_each<Block>(obj_block, [](Block& b) { b.hits = 3; });
    EXPECT_EQ(gm::first_of<Block>(obj_block)->id, first);
    gm::with<Block>(obj_block, [](Block& b) { EXPECT_EQ(b.hits, 3); });
    gm::instance_destroy(first);
    EXPECT_NE(gm::first_of<Block>(obj_block)->id, first);
}

TEST_F(WorldTest, InstanceChangeKeepsMotionAlarmsAndIdentity) {
    auto* b = gm::find<Block>(gm::instance_create_depth(40, 50, 7, obj_block));
    int id = b->id;
    b->motion_set(180, 2);
    b->alarm[4] = 6;
    b->image_xscale = 2;
    b->image_index = 1;
    // Work with the returned pointer from here on, since the instance is now a Logger and b is
    // typed as Block. The id, position, motion and alarms carry over, so the next step moves it
    // from 40 to 38.
    gm::Instance* changed = b->instance_change(obj_logger, true);
    EXPECT_EQ(log(), std::vector<std::string>{"logger:create"});
    EXPECT_EQ(changed->id, id);
    EXPECT_EQ(changed->object_index, obj_logger);
    EXPECT_EQ(changed->speed(), 2);
    EXPECT_EQ(changed->direction(), 180);
    EXPECT_EQ(changed->alarm[4], 6);
    EXPECT_EQ(changed->image_xscale, 2);
    EXPECT_EQ(changed->x, 40);
    EXPECT_EQ(gm::find<Logger>(id), changed);
    EXPECT_EQ(gm::instance_number(obj_block), 0);
    EXPECT_EQ(gm::instance_number(obj_logger), 1);
    gm::step_frame();
    EXPECT_EQ(changed->x, 38);
}

TEST_F(WorldTest, ScriptsRunByNumber) {
    gm::script_define(118, "scr_add", [](gm::Instance& self, const std::vector<gm::Value>& args) {
        // at() throws when the argument is missing, so this script needs at least one.
        self.x += args.at(0).as_real();
        return gm::Value(self.x);
    });
    auto* b = gm::find<Block>(gm::instance_create_depth(1, 0, 0, obj_block));
    EXPECT_TRUE(gm::script_exists(118));
    EXPECT_EQ(gm::script_get_name(118), "scr_add");
    EXPECT_EQ(gm::script_execute(118, *b, 4).as_real(), 5);
    EXPECT_FALSE(gm::script_exists(119));
    // Running an unknown number does not fail; its result reads as 0.
    EXPECT_EQ(gm::script_execute(119, *b).as_real(), 0);
}

// An event that tears down a whole family and builds a new one, inside a collision and a
// Draw event, while the frame is iterating; run under the sanitizers.
namespace {
struct Rebuilder : gm::Instance {
    int rebuilds = 0;
    void rebuild() {
        ++rebuilds;
        // Destroying by the parent object also removes the wall children made by the previous
        // rebuild, so the total stays at 300 however often this runs.
        gm::instance_destroy(fixture::obj_wall);
        for (int i = 0; i < 300; ++i) gm::instance_create_depth(i * 8.0, 0, 0, fixture::obj_wall_child);
    }
    void touch(gm::Instance&) { rebuild(); }
    void draw() override { rebuild(); }
};
}  // namespace

TEST_F(WorldTest, NestedRebuildDuringDispatchIsSafe) {
    gm::define_object<Rebuilder>({.index = 20, .name = "obj_rebuilder", .sprite = spr_box,
                                  .collisions = {gm::on_collision(obj_wall, &Rebuilder::touch)}});
    for (int i = 0; i < 300; ++i) gm::instance_create_depth(i * 8.0, 0, 0, obj_wall);
    auto* r = gm::find<Rebuilder>(gm::instance_create_depth(0, 0, 0, 20));
    int id = r->id;
    for (int i = 0; i < 3; ++i) gm::step_frame();
    // The instance is looked up by id again, so the checks do not lean on a pointer taken before
    // the steps.
    r = gm::find<Rebuilder>(id);
    ASSERT_NE(r, nullptr);
    // Walls at 0 and 8 both overlap the rebuilder, but its first collision destroys them all, and
    // the replacements must not be visited in the same phase. That leaves one collision and one
    // Draw, so 3 x 2 = 6.
    EXPECT_EQ(r->rebuilds, 6);   // one collision and one Draw per step
    EXPECT_EQ(gm::instance_number(obj_wall), 300);
    EXPECT_EQ(gm::instance_count(), 301);
}
