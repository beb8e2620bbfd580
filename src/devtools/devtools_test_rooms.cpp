#include "devtools/devtools_test_rooms.h"

#include "devtools/debug_data_overlay.h"
#include "devtools/level_grid_markers.h"
#include "devtools/obj_debug_frame_for_options.h"
#include "devtools/obj_path_tracer.h"
#include "devtools/older_room_setup.h"
#include "devtools/resolution_init.h"
#include "devtools/tiled_import.h"
#include "devtools/view_emulation.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "runtime/mp_grid.h"
#include "runtime/objects.h"
#include "runtime/path.h"
#include "runtime/platform/draw_path.h"
#include "runtime/platform/draw_state.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr gm::real block_pixels = 384;
constexpr int lab_across = 3, lab_down = 2;
// Kinds and usable flags of the lab's blocks, row after row: every marker case once
// (a usable room, an unusable room, a usable and an unusable corridor, a blank block).
constexpr int lab_kinds[lab_down][lab_across] = {{1, 2, 1}, {2, 0, 1}};
constexpr int lab_useable[lab_down][lab_across] = {{1, 0, 0}, {1, 0, 1}};
constexpr int lab_block_numbers[lab_down][lab_across] = {{5, 9, 6}, {2, 0, 11}};

std::string& tiled_import_file() {
    static std::string name;
    return name;
}

bool& tiled_import_failed() {
    static bool failed = false;
    return failed;
}

void set_default_tile_size() {
    if (global.tilewidth.is_undefined()) global.tilewidth = 32;
    if (global.tileheight.is_undefined()) global.tileheight = 32;
}

// The lab: one of each unreached tool, over a small block layout of its own.
class obj_devtools_lab : public gm::Instance {
public:
    void create() override {
        lay_out_blocks();
        show_rooms_vs_corridors(markers_);
        window_ = {.chance_if_window = 1, .room_or_corridor = 1, .baseroomnumber = 2, .row = 1, .column = 0};
        show_available_vs_unavailable(window_);

        // A wall with a gap, and a path planned around it through the older set-up's grid.
        for (int row = 0; row < 14; ++row)
            if (row != 9) gm::instance_create_depth(544, row * 32, 0, obj_index::obj_impassable);
        set_default_tile_size();
        setup_mp_grid_delme();
        const int from = gm::instance_create_depth(208, 144, 0, obj_index::obj_center_of_room);
        const int to = gm::instance_create_depth(880, 144, 0, obj_index::obj_center_of_room);
        scr_define_path_delme(*gm::world().find(from), *gm::world().find(to));

        const int tracer = gm::instance_create_depth(208, 560, 0, obj_index::obj_path_tracer);
        if (auto* t = gm::find<obj_path_tracer>(tracer)) {
            t->destx = 880;
            t->desty = 560;
            t->run = 1;
        }
        gm::instance_create_depth(0, 0, -20, obj_index::obj_debug_frame_for_options);
        resolution_init(resolution_);
        DELME__init_view();
        output_dslist_to_debug(overlay_);
    }

    void clean_up() override {
        for (int* grid : {&myglobal.screen_room_or_corridor, &myglobal.screen_room_useable, &myglobal.screen_block_number}) {
            if (gm::ds_grid_exists(*grid)) gm::ds_grid_destroy(*grid);
            *grid = -1;
        }
    }

    void draw() override {
        if (!gm::path_exists(global.path)) return;
        gm::draw_set_colour(0xFFFF00);
        gm::draw_path(global.path, 0, 0, true);
    }

    void draw_gui() override { displayDebugData(overlay_); }

private:
    void lay_out_blocks() {
        myglobal_store& mg = myglobal;
        mg.room_sizes = block_pixels;
        mg.rooms_across = lab_across;
        mg.rooms_down = lab_down;
        mg.levelsizewidth = block_pixels * lab_across;
        mg.levelsizeheight = block_pixels * lab_down;
        mg.screen_room_or_corridor = gm::ds_grid_create(lab_across, lab_down);
        mg.screen_room_useable = gm::ds_grid_create(lab_across, lab_down);
        mg.screen_block_number = gm::ds_grid_create(lab_across, lab_down);
        for (int r = 0; r < lab_down; ++r)
            for (int c = 0; c < lab_across; ++c) {
                gm::ds_grid_set(mg.screen_room_or_corridor, c, r, lab_kinds[r][c]);
                gm::ds_grid_set(mg.screen_room_useable, c, r, lab_useable[r][c]);
                gm::ds_grid_set(mg.screen_block_number, c, r, lab_block_numbers[r][c]);
            }
    }

    block_marker_vars markers_;
    window_marker_vars window_;
    resolution_vars resolution_;
    debug_overlay_vars overlay_;
};

// The map import's room: a grid of 32-pixel cells over the room, then the map, when one is named.
class obj_tiled_import_room : public gm::Instance, public tiled_import_vars {
public:
    void create() override {
        set_default_tile_size();
        setup_mp_grid_delme();
        tiled_import_failed() = !tiled_import_file().empty() && !scr_load_Tiled_map(*this, tiled_import_file());
    }
};

// Entered without the boot room: the global key lists the import records into are made here.
void make_global_key_lists() {
    if (!gm::ds_list_exists(global.custom_id)) global.custom_id = gm::ds_list_create();
    if (!gm::ds_list_exists(global.custom_id_used)) global.custom_id_used = gm::ds_list_create();
}

int add_test_room(const char* name, gm::real width, gm::real height, std::vector<gm::PlacedInstance> instances) {
    gm::RoomDef def;
    def.name = name;
    def.width = width;
    def.height = height;
    def.instances = std::move(instances);
    const int room = gm::room_add();
    gm::room_define(room, std::move(def));
    make_global_key_lists();
    return room;
}

}  // namespace

int setup_devtools_lab() {
    return add_test_room("devtools_lab", block_pixels * lab_across, block_pixels * lab_down, {{obj_index::obj_devtools_lab, 0, 0}});
}

// The store first: a floor's doors, keys, turrets and characters look themselves up in its
// instance registry as they are made, and the import passes over the store a floor's map names.
int setup_tiled_import() {
    return add_test_room("tiled_import", 3840, 3840, {{obj_index::myglobal, 0, 0}, {obj_index::obj_tiled_import_room, 0, 0}});
}

void set_tiled_import_file(const std::string& name) {
    tiled_import_file() = name;
    tiled_import_failed() = false;
}

bool tiled_import_was_refused() { return tiled_import_failed(); }

void define_devtools_objects() {
    define_level_grid_markers();
    define_obj_path_tracer();
    define_obj_debug_frame_for_options();
    gm::define_object<obj_devtools_lab>({.index = obj_index::obj_devtools_lab, .name = "obj_devtools_lab"});
    gm::define_object<obj_tiled_import_room>({.index = obj_index::obj_tiled_import_room, .name = "obj_tiled_import_room"});
}
