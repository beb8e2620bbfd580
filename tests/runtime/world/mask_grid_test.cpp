// The collision queries ask the world's index of masks; their answers must be the ones asking
// every instance gives, whatever was written, created, changed or destroyed in between.

#include <cmath>
#include <limits>
#include <random>

#include "runtime/world/world_fixture.h"

using namespace fixture;

namespace {

enum : int { spr_small = 1, spr_offset = 2, spr_huge = 3, spr_thin = 4 };

void define_sprites() {
    gm::sprite_define(spr_small, {.name = "spr_small", .width = 8, .height = 8});
    gm::sprite_define(spr_offset, {.name = "spr_offset", .width = 40, .height = 24, .xorigin = 20, .yorigin = 12,
                                   .mask = {4, 2, 35, 21}});
    // Wider than the cells a mask may be filed under: every query must still meet it.
    gm::sprite_define(spr_huge, {.name = "spr_huge", .width = 3000, .height = 2000});
    gm::sprite_define(spr_thin, {.name = "spr_thin", .width = 64, .height = 2, .yorigin = 1});
}

// Walls far from everything the tests ask about: with only a few instances of a kind the
// queries ask each of them, so these make them ask the index.
void add_far_walls() {
    for (int i = 0; i < 40; ++i) gm::instance_create_depth(-5000 - 40 * i, -5000, 0, obj_wall);
}

// The answer of asking each instance on its own, in creation order: an instance id as target
// is answered without the index.
template <class Hit>
int first_by_asking_each(int target, Hit hits) {
    for (const auto& p : gm::world().instances()) {
        if (!p->is_live()) continue;
        if (target != gm::all && !gm::object_in_family(p->object_index, target)) continue;
        if (hits(p->id)) return p->id;
    }
    return gm::noone;
}

class MaskGridTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        define_sprites();
    }
};

}  // namespace

TEST_F(MaskGridTest, EveryVariableOfTheMaskMovesItForTheQueries) {
    struct Case {
        const char* what;
        void (*write)(gm::Instance&);
        double qx, qy;   // a point the mask covers only after the write
    };
    const Case cases[] = {
        {"x", [](gm::Instance& i) { i.x = 500; }, 510, 10},
        {"x +=", [](gm::Instance& i) { i.x += 500; }, 510, 10},
        {"y", [](gm::Instance& i) { i.y = 500; }, 10, 510},
        {"y -=", [](gm::Instance& i) { i.y -= 500; }, 10, -490},
        {"image_xscale", [](gm::Instance& i) { i.image_xscale = 40; }, 1000, 10},
        {"image_xscale mirrored", [](gm::Instance& i) { i.image_xscale = -2; }, -40, 10},
        {"image_yscale", [](gm::Instance& i) { i.image_yscale = 40; }, 10, 1000},
        {"image_angle", [](gm::Instance& i) { i.image_angle = 180; }, -10, -10},
        {"sprite_index", [](gm::Instance& i) { i.sprite_index = spr_huge; }, 2500, 1500},
        {"mask_index", [](gm::Instance& i) { i.mask_index = spr_huge; }, 2500, 1500},
        {"sprite redefined", [](gm::Instance&) {
             gm::sprite_define(spr_box, {.name = "spr_box", .width = 32, .height = 32, .xorigin = 600});
         }, -590, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gm::world().reset();
        define_fixtures();
        define_sprites();
        add_far_walls();
        auto* probe = gm::find<Block>(gm::instance_create_depth(0, 0, 0, obj_block));
        probe->sprite_index = spr_small;
        gm::Instance* moved = gm::find<Wall>(gm::instance_create_depth(0, 0, 0, obj_wall));
        EXPECT_EQ(probe->instance_place(c.qx, c.qy, obj_wall), gm::noone);   // filed where it stood
        EXPECT_EQ(gm::instance_position(c.qx, c.qy, obj_wall), gm::noone);
        c.write(*moved);
        EXPECT_EQ(probe->instance_place(c.qx, c.qy, obj_wall), moved->id);
        EXPECT_EQ(gm::instance_position(c.qx, c.qy, obj_wall), moved->id);
        EXPECT_FALSE(probe->place_free(c.qx, c.qy));
    }
}

TEST_F(MaskGridTest, GoneInstancesLeaveTheQueriesAndComeBackActivated) {
    add_far_walls();
    auto* probe = gm::find<Block>(gm::instance_create_depth(0, 0, 0, obj_block));
    int first = gm::instance_create_depth(100, 0, 0, obj_wall);
    int second = gm::instance_create_depth(110, 0, 0, obj_wall);
    EXPECT_EQ(probe->instance_place(100, 0, obj_wall), first);   // the earlier of two
    gm::instance_deactivate_object(first);
    EXPECT_EQ(probe->instance_place(100, 0, obj_wall), second);
    gm::instance_activate_object(first);
    EXPECT_EQ(probe->instance_place(100, 0, obj_wall), first);
    gm::find<gm::Instance>(first)->instance_change(obj_other_kind, false);
    EXPECT_EQ(probe->instance_place(100, 0, obj_wall), second);
    EXPECT_EQ(probe->instance_place(100, 0, gm::all), first);
    gm::instance_destroy(second);
    EXPECT_EQ(probe->instance_place(100, 0, obj_wall), gm::noone);
    gm::world().free_destroyed();
    EXPECT_EQ(probe->instance_place(100, 0, gm::all), first);
}

TEST_F(MaskGridTest, AnswersEqualAskingEveryInstanceThroughRandomChanges) {
    std::mt19937 rng(20261226);
    auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto anywhere = [&rng]() { return std::uniform_real_distribution<double>(-300, 1800)(rng); };
    const int objects[] = {obj_block, obj_wall, obj_wall_child, obj_target, obj_other_kind};
    const int sprites[] = {spr_box, spr_small, spr_offset, spr_huge, spr_thin, -1};
    const int targets[] = {gm::all, obj_block, obj_wall, obj_wall_child, obj_target, obj_other_kind};
    const double far_away[] = {1e18, -1e18, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};

    std::vector<int> ids;
    auto create_one = [&] {
        const int obj = objects[below(5)];
        const double x = anywhere();
        const double y = anywhere();
        ids.push_back(gm::instance_create_depth(x, y, 0, obj));
    };
    for (int i = 0; i < 300; ++i) create_one();

    int answered = 0;
    for (int round = 0; round < 20; ++round) {
        for (int change = 0; change < 60; ++change) {
            gm::Instance* inst = gm::find<gm::Instance>(ids[below(static_cast<int>(ids.size()))]);
            const int kind = below(14);
            if (!inst) {
                create_one();
                continue;
            }
            switch (kind) {
                case 0: inst->x = anywhere(); break;
                case 1: inst->y = anywhere(); break;
                case 2: inst->x += below(200) - 100; break;
                case 3: {
                    const int eighths = below(8);
                    const bool tilted = below(2) == 1;
                    inst->image_angle = eighths * 45 + (tilted ? 10.0 : 0.0);
                    break;
                }
                case 4: inst->image_xscale = below(7) - 3; break;
                case 5: inst->image_yscale = (below(9) - 4) / 2.0; break;
                case 6: inst->sprite_index = sprites[below(6)]; break;
                case 7: inst->mask_index = sprites[below(6)]; break;
                case 8: gm::instance_destroy(inst->id); break;
                case 9: gm::instance_deactivate_object(inst->id); break;
                case 10: gm::instance_activate_all(); break;
                case 11: inst->instance_change(objects[below(5)], false); break;
                case 12: inst->x = far_away[below(4)]; break;
                default: create_one(); break;
            }
        }
        if (round % 5 == 4) gm::world().free_destroyed();
        if (round == 10) gm::sprite_define(spr_offset, {.name = "spr_offset", .width = 90, .height = 30});

        std::vector<gm::Instance*> askers;
        for (const auto& p : gm::world().instances())
            if (p->is_live()) askers.push_back(p.get());
        for (int q = 0; q < 20; ++q) {
            gm::Instance& me = *askers[below(static_cast<int>(askers.size()))];
            const int target = targets[below(6)];
            const double px = anywhere();
            const double py = anywhere();
            const double px2 = anywhere();
            const double py2 = anywhere();
            const double radius = below(120) - 10;
            EXPECT_EQ(me.instance_place(px, py, target),
                      first_by_asking_each(target, [&](int id) { return me.place_meeting(px, py, id); }));
            EXPECT_EQ(me.place_meeting(px, py, target),
                      first_by_asking_each(target, [&](int id) { return me.place_meeting(px, py, id); }) != gm::noone);
            EXPECT_EQ(me.place_free(px, py), first_by_asking_each(gm::all, [&](int id) {
                          return gm::find<gm::Instance>(id)->solid && me.place_meeting(px, py, id);
                      }) == gm::noone);
            EXPECT_EQ(me.collision_point(px, py, target, false, true), first_by_asking_each(target, [&](int id) {
                          return me.collision_point(px, py, id, false, true) != gm::noone;
                      }));
            EXPECT_EQ(gm::instance_position(px, py, target), first_by_asking_each(target, [&](int id) {
                          return gm::instance_position(px, py, id) != gm::noone;
                      }));
            EXPECT_EQ(me.collision_rectangle(px, py, px + (px2 - px) / 8, py2, target, false, false),
                      first_by_asking_each(target, [&](int id) {
                          return me.collision_rectangle(px, py, px + (px2 - px) / 8, py2, id, false, false) != gm::noone;
                      }));
            EXPECT_EQ(me.collision_line(px, py, px2, py + (py2 - py) / 8, target, false, true),
                      first_by_asking_each(target, [&](int id) {
                          return me.collision_line(px, py, px2, py + (py2 - py) / 8, id, false, true) != gm::noone;
                      }));
            EXPECT_EQ(me.collision_circle(px, py, radius, target, false, true), first_by_asking_each(target, [&](int id) {
                          return me.collision_circle(px, py, radius, id, false, true) != gm::noone;
                      }));
            answered += me.instance_place(px, py, target) != gm::noone;
        }
    }
    EXPECT_GT(answered, 40);   // the shapes really met instances, not only empty space
}

namespace {
struct WallToucher : Block {
    std::vector<int> touched;
    void on_wall(gm::Instance& other) { touched.push_back(other.id); }
};
}  // namespace

TEST_F(MaskGridTest, CollisionPhaseMeetsMasksTooLargeForCells) {
    gm::define_object<WallToucher>({.index = 40, .name = "obj_wall_toucher", .sprite = spr_small,
                                    .collisions = {gm::on_collision(obj_wall, &WallToucher::on_wall)}});
    auto* huge = gm::find<WallToucher>(gm::instance_create_depth(0, 0, 0, 40));
    huge->sprite_index = spr_huge;
    auto* inside = gm::find<WallToucher>(gm::instance_create_depth(2500, 1500, 0, 40));
    auto* outside = gm::find<WallToucher>(gm::instance_create_depth(3500, 1500, 0, 40));
    int small_wall = gm::instance_create_depth(2900, 1900, 0, obj_wall);
    gm::Instance* huge_wall = gm::find<gm::Instance>(gm::instance_create_depth(2000, 1000, 0, obj_wall));
    huge_wall->sprite_index = spr_huge;
    gm::step_frame();
    EXPECT_EQ(huge->touched, (std::vector<int>{small_wall, huge_wall->id}));
    EXPECT_EQ(inside->touched, (std::vector<int>{huge_wall->id}));
    EXPECT_EQ(outside->touched, (std::vector<int>{huge_wall->id}));
}
