// A chasing enemy that sees the player but has no grid route to them, on generated floors of
// several seeds: the player's own cell blocked, or a shut locked door between the two. The
// enemy follows no path and advances at most by its 2-pixel potential step; it never jumps to
// the room's corner.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "enemies/state_script_index.h"
#include "enemies/walkers.h"
#include "level/population/population_fixture.h"
#include "player/obj_player.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/objects.h"
#include "runtime/path.h"
#include "startup/object_indices.h"
#include "world/locked_doors.h"

namespace {

namespace si = script_index;

constexpr int64_t seeds[] = {3189619536, 4, 77, 2024, 901};
constexpr int chase_frames = 120;
constexpr double potential_step = 2;

struct spot {
    gm::real x, y;
};

class ChaseWithoutRoute : public PopulationTest, public ::testing::WithParamInterface<int64_t> {
protected:
    void SetUp() override {
        PopulationTest::SetUp();
        player = settle_with_only_placed_actors(GetParam());
        ASSERT_NE(player, nullptr);
    }

    static bool blocked(int column, int row) { return gm::mp_grid_get_cell(myglobal.playinglevel_grid, column, row) == -1; }
    static spot centre(int column, int row) { return {column * 32 + 16, row * 32 + 16}; }
    static bool routed(spot from, spot to) {
        const int path = gm::path_add();
        const bool found = gm::mp_grid_path(myglobal.playinglevel_grid, path, from.x, from.y, to.x, to.y, false);
        gm::path_delete(path);
        return found;
    }

    // An enemy already in the chase at `at`, seeing far enough to chase the player at `target`.
    obj_enemy_room1& chaser(spot at, spot target) {
        player->x = target.x;
        player->y = target.y;
        auto& walker = *gm::find<obj_enemy_room1>(gm::instance_create_depth(at.x, at.y, 0, obj_index::obj_enemy_room1));
        walker.sight_range = 400;
        walker.state = si::scr_enemy_chase;
        return walker;
    }

    // Runs the chase and checks every frame that starts where no route leads to the player:
    // no path followed, no move longer than the potential step, never at the room's corner.
    // The potential step steers round instances only, so it may carry the enemy over a wall
    // tile to where a route opens; from there the chase rightly follows it.
    static void expect_only_potential_steps(obj_enemy_room1& walker, const obj_player& player) {
        int unrouted_frames = 0;
        bool chased = false;
        for (int frame = 0; frame < chase_frames; ++frame) {
            const gm::real x = walker.x, y = walker.y;
            if (routed({x, y}, {player.x, player.y})) break;
            ++unrouted_frames;
            gm::step_frame();
            SCOPED_TRACE("frame " + std::to_string(frame));
            chased = chased || walker.state_text == "chase";
            EXPECT_FALSE(walker.x == 0 && walker.y == 0);
            EXPECT_LE(gm::point_distance(x, y, walker.x, walker.y).v, potential_step + 1e-9);
            EXPECT_EQ(walker.path_index, -1);
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_TRUE(chased);
        EXPECT_GE(unrouted_frames, 30);
    }

    obj_player* player = nullptr;
};

TEST_P(ChaseWithoutRoute, PlayersCellBlockedTheEnemyOnlyTakesPotentialSteps) {
    const int pc = gm::floor(player->x / 32).to_int(), pr = gm::floor(player->y / 32).to_int();
    const spot target = centre(pc, pr);
    // A free cell 3 to 5 cells from the player, joined to the player's cell before it is blocked.
    std::optional<spot> from;
    for (int dr = -5; dr <= 5 && !from; ++dr)
        for (int dc = -5; dc <= 5 && !from; ++dc) {
            const spot s = centre(pc + dc, pr + dr);
            const gm::real d = gm::point_distance(s.x, s.y, target.x, target.y);
            if (d < 96 || d > 160 || blocked(pc + dc, pr + dr) || !routed(s, target)) continue;
            from = s;
        }
    ASSERT_TRUE(from) << "no free cell near the player";
    gm::mp_grid_add_cell(myglobal.playinglevel_grid, pc, pr);
    ASSERT_FALSE(routed(*from, target));
    expect_only_potential_steps(chaser(*from, target), *player);
}

TEST_P(ChaseWithoutRoute, ShutLockedDoorBetweenTheEnemyOnlyTakesPotentialSteps) {
    // Two free cells on either side of a door, two cells out, that only the door joins.
    std::optional<std::pair<spot, spot>> sides;
    std::vector<gm::Instance*> doors;
    gm::world().collect(obj_index::obj_allDoors, doors);
    for (gm::Instance* door : doors) {
        if (sides) break;
        if (!dynamic_cast<locked_door*>(door)) continue;
        const int c = gm::floor(door->x / 32).to_int(), r = gm::floor(door->y / 32).to_int();
        const bool ew = door->object_index <= obj_index::obj_locked_door_EW_Blue;
        ASSERT_TRUE(blocked(c, r)) << "a shut door blocks its cell";
        const int dc = ew ? 0 : 2, dr = ew ? 2 : 0;
        if (blocked(c - dc, r - dr) || blocked(c + dc, r + dr)) continue;
        const spot one = centre(c - dc, r - dr), other = centre(c + dc, r + dr);
        if (routed(one, other)) continue;   // a way round the door: the enemy may take it
        sides = std::pair{one, other};
    }
    ASSERT_TRUE(sides) << "no door on this floor closes the only way between its sides";
    expect_only_potential_steps(chaser(sides->first, sides->second), *player);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChaseWithoutRoute, ::testing::ValuesIn(seeds));

}  // namespace
