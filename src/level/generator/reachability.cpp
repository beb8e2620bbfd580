/*
 * Tests a floor by flooding the path grid once from the player and asking whether the flood
 * reached each recorded block centre. Blocks it missed are blanked and counted, and their share,
 * together with the block count, decides whether the floor stays. A rejected floor is rebuilt from
 * inside the test, so tests can nest; the failure count therefore lives in the store, where it
 * adds up until floor_passed clears it.
 */
#include "level/generator/reachability.h"

#include <vector>

#include "level/generator/block_stamping.h"
#include "startup/myglobal_store.h"
#include "level/generator/obj_generate_level.h"
#include "startup/object_indices.h"
#include "level/generator/restart_level.h"
#include "level/generator/route_flood.h"
#include "runtime/console.h"
#include "runtime/dialogs.h"
#include "runtime/layers.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/number_text.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/world.h"

namespace {

constexpr int colour_green = 32768;
constexpr int colour_red = 255;
constexpr double most_blocks = 200;

// Grows the list with zeros up to i when it is too short; an entry already there is replaced.
void put(std::vector<gm::real>& a, size_t i, gm::real v) {
    if (a.size() <= i) a.resize(i + 1, 0);
    a[i] = v;
}

void record_debug_line(const obj_generate_level& self, int colour) {
    myglobal_store& mg = myglobal;
    // good_check rises by one per record, so the same index in the five lists describes one line.
    const size_t i = static_cast<size_t>(self.good_check.to_int());
    put(mg.debug_line_x1, i, self.start_x);
    put(mg.debug_line_y1, i, self.start_y);
    put(mg.debug_line_x2, i, self.end_x);
    put(mg.debug_line_y2, i, self.end_y);
    put(mg.debug_line_colour, i, colour);
}


std::string seed_line() { return "Seed:" + gm::string(gm::real(gm::random_get_seed())); }

}  // namespace

gm::real failed_record_percentage(gm::real failed, gm::real records) {
    // No records counts as wholly failed, which also avoids dividing by zero. Rounding comes
    // before the comparison with the limit: 3 failed of 29 is 10.34, becomes 10 and passes a limit
    // of 10.
    return records == 0 ? gm::real(100) : gm::round(failed / records * 100);
}

bool floor_accepted(gm::real percentage, gm::real blocks, gm::real restart_percent) {
    return percentage <= restart_percent && blocks <= most_blocks;
}

bool count_failed_floor() {
    myglobal_store& mg = myglobal;
    mg.restarts += 1;
    mg.floor_rebuilds = mg.restarts;
    // The failure is counted before the comparison. With max_restarts at 5 the limit is 10, so the
    // ninth failure returns true and the tenth false.
    return mg.restarts < mg.max_restarts * 2;
}

bool restart_limit_reached() {
    const myglobal_store& mg = myglobal;
    return mg.restarts >= mg.max_restarts * 2;
}

void floor_passed() { myglobal.restarts = 0; }

void clear_stage_and_level_cell() {
    myglobal_store& mg = myglobal;
    const int s = mg.stage.to_int(), l = mg.level.to_int();
    // An index outside the table changes nothing. The floor is checked against its own stage's
    // list, since these lists can differ in length.
    if (s < 0 || l < 0 || s >= static_cast<int>(mg.stage_and_level.size())) return;
    std::vector<gm::real>& floors = mg.stage_and_level[static_cast<size_t>(s)];
    if (l < static_cast<int>(floors.size())) floors[static_cast<size_t>(l)] = 0;
}

void all_routes_available(obj_generate_level& self) {
    myglobal_store& mg = myglobal;
    // This block count, not the number of records, is what the limit of 200 applies to: a floor of
    // 15 by 14 has 210 and is refused whatever its routes.
    self.maths = mg.rooms_across * mg.rooms_down;
    self.how_many_rooms = mg.rooms_in_level;
    if (self.maths != self.how_many_rooms)
        gm::show_debug_message("Differences " + gm::string(self.maths - self.how_many_rooms));
    mg.bad_route_found = 0;

    const gm::Instance* player = gm::first_of(obj_index::obj_player);
    if (player) {
        self.start_x = player->x;
        self.start_y = player->y;
    } else {
        gm::show_debug_message("No player could be placed on this floor");
    }

    // Blanked blocks keep their old walls in the path grid while the test runs, so one
    // blanking never changes another record's answer; they are freed once it has ended.
    std::vector<std::pair<int, int>> blanked;
    // Made once, before any blanking. It keeps its own copy of the cells, so each query below is a
    // lookup that the stamping cannot affect.
    const RouteFlood routes(mg.playinglevel_grid, self.start_x, self.start_y);
    for (self.outer = 0; self.outer < self.how_many_rooms; ++self.outer) {
        const size_t k = static_cast<size_t>(self.outer.to_int());
        self.end_x = mg.rooms_in_level_x[k];
        self.end_y = mg.rooms_in_level_y[k];
        if (player && routes.reaches(self.end_x, self.end_y)) {
            record_debug_line(self, colour_green);
        } else {
            record_debug_line(self, colour_red);
            mg.bad_route_found += 1;
            // The record lists share the index k: rooms_in_level_x and _y give the centre in
            // pixels, full_room_x and _y the block's column and row. display_room_block takes the
            // block from these generator variables, so they are set before the call.
            self.column = mg.full_room_x[k];
            self.row = mg.full_room_y[k];
            self.room_or_corridor = 1;
            self.baseroomnumber = 0;
            mg.display_bad_block = 1;
            display_room_block(self);
            blanked.emplace_back(self.column.to_int(), self.row.to_int());
        }
        self.good_check += 1;
    }
    for (const auto& [c, r] : blanked) free_block_path_cells(c, r);

    self.brf = mg.bad_route_found;
    self.ril = self.how_many_rooms;
    self.percentage = player ? failed_record_percentage(self.brf, self.ril) : gm::real(100);

    if (!player || !floor_accepted(self.percentage, self.maths, mg.restart_percent)) {
        // tear_down_floor checks that the layer exists, so removing it early does no harm, and it
        // also goes when the game ends without a teardown.
        gm::layer_destroy(mg.rooms_layer);
        mg.bad_route_found = 0;
        mg.rooms_in_level = 0;
        // Logged before randomize() so that the line does not show the next floor's seed.
        gm::show_debug_message(seed_line() + " Percentage:" + gm::string(self.percentage) +
                               " Maths:" + gm::string(self.maths));
        if (count_failed_floor()) {
            clear_stage_and_level_cell();
            // The new seed must be set before restart_level(), because the whole next floor is
            // built inside that call.
            gm::randomize();
            restart_level();
        } else {
            gm::show_message("10 or more restarts, exiting");
            gm::game_end();
        }
    }
    gm::show_debug_message(seed_line() + " Percentage:" + gm::string(self.percentage));
}
