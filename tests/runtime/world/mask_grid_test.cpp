// The collision queries ask the world's index of masks; their answers must be the ones asking
// every instance gives, whatever was written, created, changed or destroyed in between.

#include <cmath>
#include <limits>
#include <random>

#include "runtime/world/world_fixture.h"

using namespace fixture;

namespace {

// Numbering starts at 1 because the fixture already holds sprite 0 as spr_box.
enum : int { spr_small = 1, spr_offset = 2, spr_huge = 3, spr_thin = 4 };

// Called again inside tests after a reset, and some tests redefine one of these sprites, so
// running it restores the shapes given here.
void define_sprites() {
    gm::sprite_define(spr_small, {.name = "spr_small", .width = 8, .height = 8});
    // The origin lies in the middle and the mask is smaller than the picture, so this mask also
    // covers points left of and above the instance's position.
    gm::sprite_define(spr_offset, {.name = "spr_offset", .width = 40, .height = 24, .xorigin = 20, .yorigin = 12,
                                   .mask = {4, 2, 35, 21}});
    // Wider than the cells a mask may be filed under: every query must still meet it.
    gm::sprite_define(spr_huge, {.name = "spr_huge", .width = 3000, .height = 2000});
    // Two high and sixty-four wide: turning it changes the box around it far more than turning a
    // square would.
    gm::sprite_define(spr_thin, {.name = "spr_thin", .width = 64, .height = 2, .yorigin = 1});
}

// Walls far from everything the tests ask about: with only a few instances of a kind the
// queries ask each of them, so these make them ask the index.
void add_far_walls() {
    // The walls stand at x from -5000 down to -6560, 40 apart, so boxes 32 wide do not touch each
    // other. Moving them nearer could let them answer a question meant for a test's own wall.
    for (int i = 0; i < 40; ++i) gm::instance_create_depth(-5000 - 40 * i, -5000, 0, obj_wall);
}

// The answer of asking each instance on its own, in creation order: an instance id as target
// is answered without the index.
template <class Hit>
int first_by_asking_each(int target, Hit hits) {
    // This is the model the indexed answers are held against. The list runs in creation order, so
    // the first hit is also the earliest instance, which is what the queries must return when
    // several overlap. With no hit the result is noone.
    for (const auto& p : gm::world().instances()) {
        // The list can still hold instances that are not live, and those must not count as an
        // answer.
        if (!p->is_live()) continue;
        // The value gm::all is not an object, so it skips the family check. For a real object its
        // descendants count too: asking for obj_wall also accepts an obj_wall_child.
        if (target != gm::all && !gm::object_in_family(p->object_index, target)) continue;
        if (hits(p->id)) return p->id;
    }
    return gm::noone;
}

// Adds this file's sprites to the common fixture. The base set-up has to come first, because it
// resets the world before registering anything.
class MaskGridTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        define_sprites();
    }
};

}  // namespace

// Each case puts one wall at the origin, asks about a point it does not cover, changes one thing
// and asks again. An index that missed the change would still have the wall under its old place
// and answer noone.
TEST_F(MaskGridTest, EveryVariableOfTheMaskMovesItForTheQueries) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*write)(gm::Instance&);
        double qx, qy;   // a point the mask covers only after the write
    };
    // The wall is 32 by 32 with its origin at a corner, so each point follows from the write.
    // Scaled by 40 it is 1280 wide and covers x 1000; mirrored at -2 it reaches from 0 to -64 and
    // covers -40; turned by 180 it lies left of and above the origin and covers -10, -10.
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
             // No instance is written here, yet every mask using the sprite shifts. With the
             // origin at 600 the wall's box starts at -600 and ends 32 further right, so -590
             // falls inside it.
             gm::sprite_define(spr_box, {.name = "spr_box", .width = 32, .height = 32, .xorigin = 600});
         }, -590, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new world: an earlier wall could answer the question, and the case
        // that redefines spr_box would leave its shifted box behind. Hence the sprites and objects
        // are defined again too.
        gm::world().reset();
        define_fixtures();
        define_sprites();
        add_far_walls();
        // The probe is a block, so it is not in the family of obj_wall and cannot be the answer
        // itself. It stays at the origin; the queries only imagine it at the point.
        auto* probe = gm::find<Block>(gm::instance_create_depth(0, 0, 0, obj_block));
        probe->sprite_index = spr_small;
        gm::Instance* moved = gm::find<Wall>(gm::instance_create_depth(0, 0, 0, obj_wall));
        // These two questions must come before the write. They check that the point starts out
        // empty, and they make the index take in the wall at its old place, so that the later
        // questions would show a stale entry.
        EXPECT_EQ(probe->instance_place(c.qx, c.qy, obj_wall), gm::noone);   // filed where it stood
        EXPECT_EQ(gm::instance_position(c.qx, c.qy, obj_wall), gm::noone);
        c.write(*moved);
        EXPECT_EQ(probe->instance_place(c.qx, c.qy, obj_wall), moved->id);
        EXPECT_EQ(gm::instance_position(c.qx, c.qy, obj_wall), moved->id);
        // Fixture walls are solid, so the place must also stop being free.
        EXPECT_FALSE(probe->place_free(c.qx, c.qy));
    }
}

// Follows two overlapping walls through deactivation, change of kind, destruction and freeing.
// After each step the earliest instance that still qualifies must be the answer.
TEST_F(MaskGridTest, GoneInstancesLeaveTheQueriesAndComeBackActivated) {
    add_far_walls();
    auto* probe = gm::find<Block>(gm::instance_create_depth(0, 0, 0, obj_block));
    int first = gm::instance_create_depth(100, 0, 0, obj_wall);
    int second = gm::instance_create_depth(110, 0, 0, obj_wall);
    // The probe at 100 covers 32 pixels and so overlaps both walls, at 100 and at 110. Creation
    // order decides, not which one is nearer.
    EXPECT_EQ(probe->instance_place(100, 0, obj_wall), first);   // the earlier of two
    gm::instance_deactivate_object(first);
    EXPECT_EQ(probe->instance_place(100, 0, obj_wall), second);
    gm::instance_activate_object(first);
    // On its return the first wall takes back its place ahead of the second; an index that added
    // it at the end would answer second here.
    EXPECT_EQ(probe->instance_place(100, 0, obj_wall), first);
    // The changed instance keeps its id and its place but leaves the wall family, so it stops
    // answering for obj_wall while still answering for gm::all.
    gm::find<gm::Instance>(first)->instance_change(obj_other_kind, false);
    EXPECT_EQ(probe->instance_place(100, 0, obj_wall), second);
    EXPECT_EQ(probe->instance_place(100, 0, gm::all), first);
    // A destroyed instance must be gone from the answers at once, before its memory is freed. The
    // far walls remain, but none is near the probe.
    gm::instance_destroy(second);
    EXPECT_EQ(probe->instance_place(100, 0, obj_wall), gm::noone);
    // Freeing takes the dead instance out of the world; the entry of the one still alive has to
    // survive that.
    gm::world().free_destroyed();
    EXPECT_EQ(probe->instance_place(100, 0, gm::all), first);
}

// Alternates batches of random changes with random questions, and holds each indexed answer
// against the one-by-one model. This reaches combinations the hand-written cases leave out, such
// as a mirrored, turned mask on an instance that was deactivated and brought back.
TEST_F(MaskGridTest, AnswersEqualAskingEveryInstanceThroughRandomChanges) {
    // The fixed seed makes a failure repeat. The engine's numbers are set by the standard, but
    // those of uniform_real_distribution are not, so another standard library may walk through
    // other positions.
    std::mt19937 rng(20261226);
    // Gives 0 to n - 1. The argument must be above zero, as the remainder by zero is undefined;
    // the lists it is used on must therefore not be empty.
    auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto anywhere = [&rng]() { return std::uniform_real_distribution<double>(-300, 1800)(rng); };
    const int objects[] = {obj_block, obj_wall, obj_wall_child, obj_target, obj_other_kind};
    // The -1 acts differently by field: as sprite_index it leaves no picture to take a mask from,
    // as mask_index it hands the mask back to the sprite.
    const int sprites[] = {spr_box, spr_small, spr_offset, spr_huge, spr_thin, -1};
    const int targets[] = {gm::all, obj_block, obj_wall, obj_wall_child, obj_target, obj_other_kind};
    // Positions for which no cell number fits an int, and NaN, which compares false with
    // everything. The indexed queries must still agree with the model when an instance stands
    // there.
    const double far_away[] = {1e18, -1e18, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};

    // Ids stay in this list after their instance is gone, so later changes can pick a dead one.
    std::vector<int> ids;
    auto create_one = [&] {
        const int obj = objects[below(5)];
        // The two draws have statements of their own because C++ leaves the order of evaluating
        // call arguments open; drawn inside the call, x and y could swap between compilers.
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
            // An id that finds nothing is used to create a new instance, which keeps the world
            // filled while others are destroyed.
            if (!inst) {
                create_one();
                continue;
            }
            switch (kind) {
                case 0: inst->x = anywhere(); break;
                case 1: inst->y = anywhere(); break;
                case 2: inst->x += below(200) - 100; break;
                case 3: {
                    // Covers right angles, diagonals and tilted masks: 3 eighths is 135 degrees,
                    // or 145 with the tilt. Again each draw has its own statement to fix the
                    // order.
                    const int eighths = below(8);
                    const bool tilted = below(2) == 1;
                    inst->image_angle = eighths * 45 + (tilted ? 10.0 : 0.0);
                    break;
                }
                // Gives whole scales from -3 to 3, so mirrored masks and masks of zero width occur
                // as well.
                case 4: inst->image_xscale = below(7) - 3; break;
                // Gives -2 to 2 in steps of a half, zero included.
                case 5: inst->image_yscale = (below(9) - 4) / 2.0; break;
                case 6: inst->sprite_index = sprites[below(6)]; break;
                case 7: inst->mask_index = sprites[below(6)]; break;
                case 8: gm::instance_destroy(inst->id); break;
                case 9: gm::instance_deactivate_object(inst->id); break;
                // Brings back what the case above put to sleep; without it the live instances
                // would only dwindle through deactivation.
                case 10: gm::instance_activate_all(); break;
                case 11: inst->instance_change(objects[below(5)], false); break;
                case 12: inst->x = far_away[below(4)]; break;
                default: create_one(); break;
            }
        }
        // Freeing happens after rounds 4, 9, 14 and 19 only, so in the rounds between the
        // questions are asked with destroyed instances still waiting.
        if (round % 5 == 4) gm::world().free_destroyed();
        // Halfway through, a sprite in use gets another size, origin and mask, which changes the
        // masks of its users without a write to any of them.
        if (round == 10) gm::sprite_define(spr_offset, {.name = "spr_offset", .width = 90, .height = 30});

        // Collected anew each round, since destroying and freeing can leave old pointers dangling.
        // The questions below change nothing, so the pointers hold until the round ends.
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
            // Runs from -10 to 109, so circles of zero and negative radius are asked about too.
            const double radius = below(120) - 10;
            // Both sides use the same asker and the same place. Only the target differs: a kind of
            // object on the left, one instance id at a time on the right.
            EXPECT_EQ(me.instance_place(px, py, target),
                      first_by_asking_each(target, [&](int id) { return me.place_meeting(px, py, id); }));
            EXPECT_EQ(me.place_meeting(px, py, target),
                      first_by_asking_each(target, [&](int id) { return me.place_meeting(px, py, id); }) != gm::noone);
            // Only solid instances block here, so the model filters on solid itself before it asks
            // for a meeting.
            EXPECT_EQ(me.place_free(px, py), first_by_asking_each(gm::all, [&](int id) {
                          return gm::find<gm::Instance>(id)->solid && me.place_meeting(px, py, id);
                      }) == gm::noone);
            EXPECT_EQ(me.collision_point(px, py, target, false, true), first_by_asking_each(target, [&](int id) {
                          return me.collision_point(px, py, id, false, true) != gm::noone;
                      }));
            EXPECT_EQ(gm::instance_position(px, py, target), first_by_asking_each(target, [&](int id) {
                          return gm::instance_position(px, py, id) != gm::noone;
                      }));
            // The width is an eighth of the drawn distance, at most about 262 either way, while
            // the height is left whole. That gives tall, narrow shapes, with corners in swapped
            // order whenever the second draw is smaller. The last flag is false here and true in
            // the other shape queries, so both settings are compared.
            EXPECT_EQ(me.collision_rectangle(px, py, px + (px2 - px) / 8, py2, target, false, false),
                      first_by_asking_each(target, [&](int id) {
                          return me.collision_rectangle(px, py, px + (px2 - px) / 8, py2, id, false, false) != gm::noone;
                      }));
            // Shrinking the height instead of the width gives long, nearly level lines, which pass
            // through many columns of the world.
            EXPECT_EQ(me.collision_line(px, py, px2, py + (py2 - py) / 8, target, false, true),
                      first_by_asking_each(target, [&](int id) {
                          return me.collision_line(px, py, px2, py + (py2 - py) / 8, id, false, true) != gm::noone;
                      }));
            EXPECT_EQ(me.collision_circle(px, py, radius, target, false, true), first_by_asking_each(target, [&](int id) {
                          return me.collision_circle(px, py, radius, id, false, true) != gm::noone;
                      }));
            // Counts real hits out of the 400 questions. Without it the test could pass with both
            // sides answering noone throughout.
            answered += me.instance_place(px, py, target) != gm::noone;
        }
    }
    EXPECT_GT(answered, 40);   // the shapes really met instances, not only empty space
}

namespace {
// Keeps the walls met in the order their events arrived, so a test can check order and repeats as
// well as presence.
struct WallToucher : Block {
    std::vector<int> touched;
    void on_wall(gm::Instance& other) { touched.push_back(other.id); }
};
}  // namespace

// Covers the collision events of a frame rather than direct questions, with an oversized mask on
// either side of the pair and on both.
TEST_F(MaskGridTest, CollisionPhaseMeetsMasksTooLargeForCells) {
    // Index 40 lies clear of the fixture's own object numbers.
    gm::define_object<WallToucher>({.index = 40, .name = "obj_wall_toucher", .sprite = spr_small,
                                    .collisions = {gm::on_collision(obj_wall, &WallToucher::on_wall)}});
    auto* huge = gm::find<WallToucher>(gm::instance_create_depth(0, 0, 0, 40));
    huge->sprite_index = spr_huge;
    auto* inside = gm::find<WallToucher>(gm::instance_create_depth(2500, 1500, 0, 40));
    auto* outside = gm::find<WallToucher>(gm::instance_create_depth(3500, 1500, 0, 40));
    int small_wall = gm::instance_create_depth(2900, 1900, 0, obj_wall);
    // At 2000, 1000 this wall reaches to about 5000, 3000, so it overlaps all three touchers. The
    // small wall at 2900, 1900 lies inside the huge toucher only, as the other two are 8 by 8 and
    // stand elsewhere.
    gm::Instance* huge_wall = gm::find<gm::Instance>(gm::instance_create_depth(2000, 1000, 0, obj_wall));
    huge_wall->sprite_index = spr_huge;
    gm::step_frame();
    // Whole lists are compared, so a wall reported twice or in another order than creation fails
    // just as a missed one does.
    EXPECT_EQ(huge->touched, (std::vector<int>{small_wall, huge_wall->id}));
    EXPECT_EQ(inside->touched, (std::vector<int>{huge_wall->id}));
    EXPECT_EQ(outside->touched, (std::vector<int>{huge_wall->id}));
}

namespace {

// One potential step as asking each instance on its own makes it: straight at the goal, else
// turned ten degrees at a time, to both sides while no side is chosen, else to the chosen side
// first. Returns whether it reached the goal; moves (x, y) and keeps side as the step does.
bool step_by_asking_each(gm::Instance& me, double& x, double& y, int& side, double tx, double ty, double stepsize,
                         bool checkall) {
    constexpr double deg = 3.14159265358979323846 / 180.0;
    // Asks whether the walker would fit at a place without moving it. The walker has to be left
    // out, or the instance itself could block its own short steps.
    const auto free_at = [&](double px, double py) {
        return first_by_asking_each(gm::all, [&](int id) {
                   const gm::Instance* other = gm::find<gm::Instance>(id);
                   return id != me.id && (checkall || other->solid) && me.place_meeting(px, py, id);
               }) == gm::noone;
    };
    // Already at the goal: there is nothing to move and side is left as it was.
    if (x == tx && y == ty) return true;
    // A goal within reach is taken exactly or not at all, and no turning is tried. From 40, 20 to
    // 41, 21 the distance is about 1.41, so a step of 2 lands on the goal if it is free.
    if (std::hypot(tx - x, ty - y) <= stepsize) {
        if (free_at(tx, ty)) { x = tx; y = ty; }
        return x == tx && y == ty;
    }
    // Rows grow downwards, so the y difference is negated: a goal straight above gives 90 degrees.
    // The test compares positions exactly, so a rewrite that is equal only on paper can differ in
    // the last bit and fail.
    double goal = std::atan2(-(ty - y), tx - x) / deg;
    if (goal < 0) goal += 360;
    std::vector<int> turns{0};
    // With no side chosen the order is 0, 10, -10, 20, -20 up to 170, -170, 180. With side -1 it
    // is 0, then -10 to -180, then 10 to 180. The order matters because the first free direction
    // wins.
    for (int s : side == 0 ? std::vector<int>{1} : std::vector<int>{side, -side})
        for (int turn = 10; turn <= 180; turn += 10) {
            turns.push_back(s * turn);
            if (side == 0 && turn < 180) turns.push_back(-turn);
        }
    for (int turn : turns) {
        const double d = (goal + turn) * deg;
        const double nx = x + stepsize * std::cos(d), ny = y - stepsize * std::sin(d);
        // If every direction is blocked, the loop ends with the position and side unchanged.
        if (!free_at(nx, ny)) continue;
        x = nx;
        y = ny;
        // Going straight clears the side, so the next obstacle is again tried on both sides; a
        // turned step keeps its side for the steps after it.
        side = turn > 0 ? 1 : turn < 0 ? -1 : 0;
        break;
    }
    return x == tx && y == ty;
}

}  // namespace

// A walker steps among walls, solid and not, of every shape the masks take: each step lands
// where asking every instance would put it, for every mask, start, goal, step length and
// choice of what blocks, and the path of steps is the same.
TEST_F(MaskGridTest, PotentialStepsLandWhereAskingEveryInstancePutsThem) {
    struct Shape {
        const char* what;
        int sprite;
        double xscale, yscale, angle;
    };
    const Shape shapes[] = {
        {"box", spr_box, 1, 1, 0},
        {"small", spr_small, 1, 1, 0},
        {"offset origin", spr_offset, 1, 1, 0},
        {"thin, turned", spr_thin, 1, 1, 30},
        {"mirrored, stretched", spr_offset, -1.5, 0.5, 0},
        {"turned and scaled", spr_box, 0.75, 1.25, 135},
        {"no mask", -1, 1, 1, 0},
    };
    struct Walk {
        double x, y, tx, ty, stepsize;
        bool checkall;
    };
    const Walk walks[] = {
        {0, 0, 300, 0, 4, true},        // into the row of walls
        {0, 0, 300, 0, 4, false},       // only the solid ones block
        {150, -80, 150, 200, 3, true},  // across the row
        {260, 40, -20, 10, 5.5, true},  // back along it
        {40, 20, 41, 21, 2, true},      // a goal within one step
        {600, 600, 0, 0, 8, false},     // from far off, where the index has little
        {100, -100, 100, 100, 0, true}, // a step of no length
    };
    // Adds enough instances that the walker's checks go through the index instead of asking each
    // one.
    add_far_walls();
    // A row of walls and blocks, some turned and scaled, with gaps to squeeze through.
    for (int i = 0; i < 8; ++i) {
        // Every third piece is a block that is not solid, so it stops the walker only when
        // everything is checked. The sixth piece, i = 5, is such a block at 190, 14, turned by 25
        // degrees at full width.
        gm::Instance* w = gm::find<gm::Instance>(gm::instance_create_depth(40 + 30 * i, -10 + (i % 3) * 12, 0,
                                                                           i % 3 == 2 ? obj_block : obj_wall));
        w->image_angle = (i % 4) * 25;
        w->image_xscale = 0.5 + 0.25 * (i % 3);
    }
    gm::find<gm::Instance>(gm::instance_create_depth(120, 90, 0, obj_wall))->sprite_index = spr_thin;
    for (const Shape& shape : shapes)
        for (const Walk& walk : walks) {
            SCOPED_TRACE(std::string(shape.what) + " from " + std::to_string(walk.x) + "," + std::to_string(walk.y));
            auto* me = gm::find<Block>(gm::instance_create_depth(walk.x, walk.y, 0, obj_block));
            me->sprite_index = shape.sprite;
            me->image_xscale = shape.xscale;
            me->image_yscale = shape.yscale;
            me->image_angle = shape.angle;
            const int path = gm::path_add();
            // The path has to be worked out while the walker is still at its start, because the
            // steps below move it.
            me->mp_potential_path(path, walk.tx, walk.ty, walk.stepsize, 4, walk.checkall);
            // The model keeps its own position and side and does not write to the walker, so an
            // error in the real step cannot leak into the expected one.
            double x = walk.x, y = walk.y;
            int side = 0;
            for (int step = 0; step < 120; ++step) {
                const bool reached = me->mp_potential_step(walk.tx, walk.ty, walk.stepsize, walk.checkall);
                const bool model_reached = step_by_asking_each(*me, x, y, side, walk.tx, walk.ty, walk.stepsize,
                                                               walk.checkall);
                // These are assertions because once the two positions part, the steps after it
                // would differ too and bury the first failure.
                ASSERT_EQ(me->x.value(), x) << "step " << step;
                ASSERT_EQ(me->y.value(), y) << "step " << step;
                ASSERT_EQ(reached, model_reached) << "step " << step;
                // Point 0 is the start, so the place after step 0 is point 1. The path may hold
                // fewer points than the 120 steps, and beyond its end there is nothing to compare.
                if (step < gm::path_get_number(path) - 1) {
                    EXPECT_EQ(gm::path_get_point_x(path, step + 1).value(), x) << "path point " << step + 1;
                    EXPECT_EQ(gm::path_get_point_y(path, step + 1).value(), y) << "path point " << step + 1;
                }
            }
            gm::path_delete(path);
            // The next walker may start on the same spot, and this one would block it when
            // everything is checked.
            gm::instance_destroy(me->id);
        }
}

// A mask's box is worked out once for a sprite, scale and angle and kept: after every change
// the box is the one an instance made afresh with the same values has.
TEST_F(MaskGridTest, AKeptMaskBoxFollowsEveryChangeAsAFreshInstanceSeesIt) {
    struct Change {
        const char* what;
        void (*write)(gm::Instance&);
    };
    // The changes build on one another, so their order counts: redefining spr_thin matters only
    // while it is still the mask. 390 degrees points the same way as 30, and -0.0 equals 0.0
    // though its bits differ. Mask 99 is no defined sprite, and -1 afterwards returns to
    // spr_offset.
    const Change changes[] = {
        {"angle", [](gm::Instance& i) { i.image_angle = 30; }},
        {"angle again", [](gm::Instance& i) { i.image_angle = 30; }},
        {"angle a full turn on", [](gm::Instance& i) { i.image_angle = 390; }},
        {"angle minus zero", [](gm::Instance& i) { i.image_angle = -0.0; }},
        {"xscale", [](gm::Instance& i) { i.image_xscale = -2; }},
        {"yscale", [](gm::Instance& i) { i.image_yscale = 0.5; }},
        {"sprite", [](gm::Instance& i) { i.sprite_index = spr_offset; }},
        {"mask", [](gm::Instance& i) { i.mask_index = spr_thin; }},
        {"mask's sprite redefined", [](gm::Instance&) {
             gm::sprite_define(spr_thin, {.name = "spr_thin", .width = 20, .height = 50, .xorigin = 3});
         }},
        {"no mask", [](gm::Instance& i) { i.mask_index = 99; }},
        {"mask back", [](gm::Instance& i) { i.mask_index = -1; }},
        {"moved", [](gm::Instance& i) { i.x = 77.5; }},
    };
    auto* kept = gm::find<Block>(gm::instance_create_depth(10, 20, 0, obj_block));
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.write(*kept);
        // The fresh instance takes on the final values without having gone through the earlier
        // ones, so a box left over from an earlier change shows up as a difference.
        auto* fresh = gm::find<Block>(gm::instance_create_depth(kept->x, kept->y, 0, obj_block));
        fresh->sprite_index = kept->sprite_index;
        fresh->mask_index = kept->mask_index;
        fresh->image_xscale = kept->image_xscale;
        fresh->image_yscale = kept->image_yscale;
        fresh->image_angle = kept->image_angle;
        EXPECT_EQ(kept->bbox_left(), fresh->bbox_left());
        EXPECT_EQ(kept->bbox_top(), fresh->bbox_top());
        EXPECT_EQ(kept->bbox_right(), fresh->bbox_right());
        EXPECT_EQ(kept->bbox_bottom(), fresh->bbox_bottom());
        // Two equal masks at one place must give the same answer whichever of them asks.
        EXPECT_EQ(kept->place_meeting(kept->x, kept->y, fresh->id), fresh->place_meeting(fresh->x, fresh->y, kept->id));
        gm::instance_destroy(fresh->id);
    }
}
