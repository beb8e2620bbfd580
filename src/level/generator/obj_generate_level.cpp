/*
 * Builds a floor in a single call: create() sizes and allocates the grids and the tile layer,
 * prepares the templates, lays the blocks out row by row and hands the result to the finishing
 * pass. Grids and handles go into the global store, while the current block's position, number and
 * kind stay in the instance, where the helpers find them. The order in create() matters, because
 * the layout loop writes to the grids and stamps blocks as it goes.
 */
#include "level/generator/obj_generate_level.h"

#include "assets/sprite_index.h"

#include "startup/debug_hooks.h"
#include "level/generator/camera_modes.h"
#include "level/generator/block_stamping.h"
#include "level/generator/floor_finishing.h"
#include "level/generator/layout_services.h"
#include "level/generator/level_grids.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "runtime/ds_grid.h"
#include "runtime/input.h"
#include "runtime/layers.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/platform/window.h"
#include "runtime/random.h"
#include "startup/generation_timer.h"

namespace {

constexpr int level_tileset = 2;

// Only while streaming: moves the window one display width to the left, once per run.
void streaming_move(obj_generate_level& self) {
    myglobal_store& mg = myglobal;
    if (mg.am_i_streaming != 1) return;
    self.win_x_pos = gm::window_get_x();
    self.win_y_pos = gm::window_get_y();
    // The flag sits in the store, so a rebuild with a new generator does not move the window
    // again. A window at x 0 or less stays put and leaves the flag at 0. With a display 1920 wide,
    // a window at 2000 goes to 80.
    if (mg.have_i_moved_screens == 0 && self.win_x_pos > 0) {
        mg.have_i_moved_screens = 1;
        self.monitor_width = gm::display_get_width();
        self.monitor_height = gm::display_get_height();
        gm::window_set_position((self.win_x_pos - self.monitor_width).to_int(), self.win_y_pos.to_int());
    }
}

gm::real pick(std::initializer_list<gm::real> options) { return gm::choose(options); }

// The kind of the block: rooms one time in four at difficulty 1, even odds at 2 and 3,
// three in four above; any other difficulty keeps the kind of the block before.
void draw_block_kind(obj_generate_level& self) {
    const gm::real d = myglobal.gamedifficulty;
    if (d == 1) self.room_or_corridor = pick({1, 2, 2, 2});
    else if (d == 2) self.room_or_corridor = pick({1, 2});
    else if (d == 3) self.room_or_corridor = pick({1, 1, 2, 2});
    else if (d > 3) self.room_or_corridor = pick({1, 1, 1, 2});
}

void layout_loop(obj_generate_level& self) {
    myglobal_store& mg = myglobal;
    for (self.row = 0; self.row < self.rooms_down; ++self.row) {
        for (self.column = 0; self.column < self.rooms_across; ++self.column) {
            const int c = self.column.to_int(), r = self.row.to_int();
            if (self.row > 0) self.numberabove = gm::to_real(gm::ds_grid_get(mg.screen_block_number, c, r - 1));
            // At column 0 this loop does not refresh numbertoleft, so on later rows the number
            // read near the end of the row above is still in it. With 5 columns, row 1 starts with
            // the number of column 3 of row 0.
            if (self.column > 0) self.numbertoleft = gm::to_real(gm::ds_grid_get(mg.screen_block_number, c - 1, r));
            choose_block_number(self);
            draw_block_kind(self);
            self.baseroomnumber = self.newbaseroomnumber;
            // A pick of 1 counts for one block: it is cleared before the next call of the chain,
            // which takes the variable as input.
            if (self.leftsidepicked == 1) self.leftsidepicked = 0;
            // The number is stored before moving on because the blocks to the right and below read
            // it as numbertoleft and numberabove.
            gm::ds_grid_set(mg.screen_block_number, c, r, self.baseroomnumber);
            gm::ds_grid_set(mg.screen_room_or_corridor, c, r, self.room_or_corridor);
            gm::ds_grid_set(mg.screen_room_useable, c, r, self.room_or_corridor == 1 ? 1 : 0);
            display_room_block(self);
        }
    }
}

}  // namespace

void obj_generate_level::create() {
    myglobal_store& mg = myglobal;
    streaming_move(*this);
    // A layer left from an earlier floor has to go now, since its handle is overwritten further
    // down.
    if (gm::layer_exists(mg.rooms_layer)) gm::layer_destroy(mg.rooms_layer);
    start_timer(mg);

    // Each build checks only its own floor's block centres.
    mg.rooms_in_level = 0;
    mg.rooms_in_level_x.clear();
    mg.rooms_in_level_y.clear();
    mg.full_room_x.clear();
    mg.full_room_y.clear();

    tile_size = 32;
    room_size = 12 * tile_size;
    cells_per_room = 12;
    three_one_whole_screen_g_w = mg.rooms_across * cells_per_room;
    three_two_whole_screen_g_h = mg.rooms_down * cells_per_room;
    // The path grid is sized from the level in pixels, not from the block count, and gets one
    // extra column and row. A level 3840 wide with cells of 32 gives 121 columns.
    four_one_whole_screen_g_w = mg.levelsizewidth / mg.tilesizewidth + 1;
    four_two_whole_screen_g_h = mg.levelsizeheight / mg.tilesizeheight + 1;
    mg.whole_screen_grid = gm::ds_grid_create(three_one_whole_screen_g_w.to_int(), three_two_whole_screen_g_h.to_int());
    mg.playinglevel_grid = gm::mp_grid_create(0, 0, four_one_whole_screen_g_w.to_int(),
                                              four_two_whole_screen_g_h.to_int(), mg.tilesizewidth,
                                              mg.tilesizeheight);

    build_block_templates();
    load_block_templates();
    numberabove = 0;
    newbaseroomnumber = 0;
    numbertoleft = 0;
    leftsidepicked = 0;
    debug_output_on_off();

    mg.rooms_layer = gm::layer_create(0, "roomTileLayer");
    mg.rooms_tiles = gm::layer_tilemap_create(mg.rooms_layer, 0, 0, level_tileset, mg.total_cells_width.to_int(),
                                              mg.total_cells_height.to_int());

    baseroomsize = 384;
    rooms_across = mg.rooms_across;
    rooms_down = mg.rooms_down;
    row = 0;
    column = 0;
    leftsidepicked = 0;
    baseroomnumber = 3;
    // This start value counts when draw_block_kind draws nothing, as at difficulty 0: the first
    // block is then a room.
    room_or_corridor = 1;
    const int across = rooms_across.to_int(), down = rooms_down.to_int();
    mg.screen_block_number = gm::ds_grid_create(across, down);
    mg.screen_room_useable = gm::ds_grid_create(across, down);
    mg.screen_room_or_corridor = gm::ds_grid_create(across, down);
    mg.doorplacement = gm::ds_grid_create(across, down);

    layout_loop(*this);

    change_screen_big_small();
    // Set between the two calls so that the second one starts from 0, whatever the first left
    // here.
    mg.screen_view_small = 0;
    change_screen_big_small();
    // The floor tests run inside this call and can replace the floor, destroying this generator
    // and building another before it returns. Code added below would then run for a floor that is
    // gone.
    clean_up_and_add_extras_to_level(*this);
}

void obj_generate_level::step() {
    if (!gm::mouse_check_button_pressed(gm::mb_left)) return;
    // Whole division turns pixels into a block number: x 800 gives column 2, which spans 768 to
    // 1151.
    column_over = gm::div(gm::real(gm::mouse_x().to_int()), block_pixels);
    row_over = gm::div(gm::real(gm::mouse_y().to_int()), block_pixels);
    myglobal.mousexat = column_over;
    myglobal.mouseyat = row_over;
}

void define_obj_generate_level() {
    // The placers ask whether a tile is taken by placing the generator there: one tile's mask.
    gm::define_object<obj_generate_level>({.index = obj_index::obj_generate_level, .name = "obj_generate_level",
                                           .mask = spr::spr_tile_probe});
    read_block_templates_ahead();
}
