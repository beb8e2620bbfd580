/*
 * Prepares levels and path planning through the global store. create_room_old stands by itself: it
 * fills in the level settings, builds a room and grid from them and goes there. The other two form
 * a pair: setup_mp_grid_delme must have made ai_grid and path before scr_define_path_delme plans
 * with them.
 */
#include "devtools/older_room_setup.h"

#include "runtime/console.h"
#include "runtime/dialogs.h"
#include "runtime/mp_grid.h"
#include "runtime/mp_grid_instances.h"
#include "runtime/path.h"
#include "runtime/rooms.h"
#include "startup/global_store.h"
#include "startup/object_indices.h"

namespace {

// A tile size the grid can be cut into: a number above 0.
bool usable_tile_size(const gm::Value& size) { return size.is_number() && size.as_real() > 0; }

// The caller creates the new grid before this runs, so the two exist side by side for a moment.
// The old one is freed before its index is overwritten, since the index is the only handle to it
// here.
void replace_grid(int& grid, int new_grid) {
    if (gm::mp_grid_exists(grid)) gm::mp_grid_destroy(grid);
    grid = new_grid;
}

}  // namespace

void create_room_old() {
    global_store& g = global;
    g.leveldisplayed = 0;
    g.levelready = 0;
    g.levelsizewidth = 4608;
    g.levelsizeheight = 4608;
    g.tilesizewidth = 32;
    g.tilesizeheight = 32;
    g.viewindex = 0;
    g.viewvisible = 1;
    g.viewxstart = 0;
    g.viewystart = 0;
    // The view and port sizes copy the level size, so they must come after it.
    g.viewwidth = g.levelsizewidth;
    g.viewheight = g.levelsizeheight;
    g.portxstart = 0;
    g.portystart = 0;
    g.portwidth = g.levelsizewidth;
    g.portheight = g.levelsizeheight;
    g.objfollowhborder = 32;
    g.objfollowvborder = 32;
    g.objfollowhspeed = -1;
    g.objfollowvspeed = -1;
    g.objfollowobjectname = -4;

    g.playinglevel = gm::room_add();
    gm::room_set_width(g.playinglevel, g.levelsizewidth);
    gm::room_set_height(g.playinglevel, g.levelsizeheight);
    gm::room_set_view_enabled(g.playinglevel, true);
    gm::room_set_persistent(g.playinglevel, false);
    gm::room_set_background_colour(g.playinglevel, 0, true);

    // 4608 / 32 gives 144 cells each way. Both the grid and the cell counts below are derived from
    // the settings above, so a changed tile size carries through.
    replace_grid(g.playinglevel_grid,
                 gm::mp_grid_create(0, 0, (g.levelsizewidth / g.tilesizewidth).to_int(),
                                    (g.levelsizeheight / g.tilesizeheight).to_int(), g.tilesizewidth, g.tilesizeheight));
    g.grid_cells_across = g.levelsizewidth / g.tilesizewidth;
    g.grid_cells_down = g.levelsizeheight / g.tilesizeheight;
    g.player_active = 0;

    gm::room_instance_add(g.playinglevel, 0, 0, obj_index::obj_generate_level);
    gm::room_instance_add(g.playinglevel, 0, 0, obj_index::obj_path_walker);
    gm::room_speed_set(60);
    // Comes last, when the room has its size, its instances and its grid.
    gm::room_goto(g.playinglevel);
}

void setup_mp_grid_delme() {
    global_store& g = global;
    // Checked before anything is freed, so a bad size leaves the old grid and path in place, and
    // the divisions below cannot meet a zero.
    if (!usable_tile_size(g.tilewidth) || !usable_tile_size(g.tileheight)) {
        gm::show_debug_message("setup_mp_grid_delme: the tile size is not a number above 0; nothing made");
        return;
    }
    const gm::real tw = g.tilewidth.as_real(), th = g.tileheight.as_real();
    // Only whole cells are made: a room 1000 wide with tiles of 32 gives 31 cells, and the last 8
    // pixels lie outside the grid.
    replace_grid(g.ai_grid, gm::mp_grid_create(0, 0, (gm::room_width() / tw).to_int(), (gm::room_height() / th).to_int(), tw, th));
    if (gm::path_exists(g.path)) gm::path_delete(g.path);
    g.path = gm::path_add();
    // The new grid starts with all its cells free, so the obstacles are entered again. Those that
    // move or appear later are not in it until the next set-up.
    gm::mp_grid_add_instances(g.ai_grid, obj_index::obj_impassable, false);
}

int scr_define_path_delme(const gm::Instance& from, const gm::Instance& to) {
    const gm::real from_x = from.x, from_y = from.y, to_x = to.x, to_y = to.y;
    if (gm::mp_grid_path(global.ai_grid, global.path, from_x, from_y, to_x, to_y, true)) {
        // Set only on success; a failed plan leaves the kind and precision alone.
        gm::path_set_kind(global.path, 1);
        gm::path_set_precision(global.path, 8);
        return 1;
    }
    gm::show_message("No Path!!");
    return 0;
}
