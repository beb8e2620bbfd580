/*
 * Works out the floor's dimensions from gamedifficulty, stores them, and builds the level room
 * from them before going to it. The store is filled first because the camera, the room size and
 * the cell counts below are derived from it. The controllers are added to the room before the
 * change to it, so that they are there when it starts.
 */
#include "level/generator/create_room.h"

#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "runtime/camera.h"
#include "runtime/platform/surface.h"
#include "runtime/platform/window.h"
#include "runtime/rooms.h"

int create_room() {
    myglobal_store& mg = myglobal;
    mg.leveldisplayed = 0;
    mg.levelready = 0;
    mg.room_sizes = 12 * 32;
    mg.rooms_across = mg.gamedifficulty * 10;
    mg.rooms_down = mg.gamedifficulty * 10;
    mg.levelsizewidth = mg.rooms_across * 384;
    // The floor is square, since rooms_across and rooms_down are set equal above: at
    // gamedifficulty 2 each side is 20 * 384 = 7680 pixels.
    mg.levelsizeheight = mg.rooms_across * 384;
    // Any other difficulty leaves gamepercentage as it was.
    if (mg.gamedifficulty == 1) mg.gamepercentage = 0.5;
    else if (mg.gamedifficulty == 2) mg.gamepercentage = 0.7;
    else if (mg.gamedifficulty == 3) mg.gamepercentage = 0.8;
    mg.tilesizewidth = 32;
    mg.tilesizeheight = 32;

    const gm::real view_w = 1024, view_h = 576;
    mg.view_width = view_w;
    mg.view_height = view_h;
    mg.viewwidth = view_w;
    mg.viewheight = view_h;
    mg.portwidth = view_w / 2;
    mg.portheight = view_h / 2;
    mg.objfollowhborder = view_w / 4;
    mg.objfollowvborder = view_h / 4;
    mg.rooms_width = 12;
    mg.rooms_height = 12;

    const bool whole_level = mg.screen_view_small == 0;
    const gm::real w = whole_level ? mg.levelsizewidth : view_w;
    const gm::real h = whole_level ? mg.levelsizeheight : view_h;
    const int followed = whole_level ? -4 : obj_index::obj_player;

    // The tile size cancels out, leaving 12 cells a block: 32 * 12 * 10 / 32 = 120 at
    // gamedifficulty 1, the same count as grid_cells_across below.
    mg.total_cells_width = mg.tilesizewidth * mg.rooms_width * mg.rooms_across / mg.tilesizewidth;
    mg.total_cells_height = mg.tilesizeheight * mg.rooms_height * mg.rooms_down / mg.tilesizeheight;

    const int level_room = gm::room_add();
    gm::room_define(level_room, gm::RoomDef{.name = "rm_level"});
    mg.level_room = level_room;
    gm::room_set_width(level_room, mg.levelsizewidth);
    gm::room_set_height(level_room, mg.levelsizeheight);
    gm::room_set_background_colour(level_room, 0, true);
    gm::surface_resize(gm::application_surface, w.to_int(), h.to_int());
    gm::window_set_size(w.to_int(), h.to_int());
    gm::room_set_view_enabled(level_room, true);
    // The speeds of -1 let the camera move to its target at once instead of catching up gradually.
    const int cam = gm::camera_create_view(0, 0, w, h, 0, followed, -1, -1, mg.objfollowhborder,
                                           mg.objfollowvborder);
    mg.camera = cam;
    gm::room_set_viewport(level_room, 0, true, 0, 0, w, h);
    gm::room_set_camera(level_room, 0, cam);

    mg.grid_cells_across = mg.levelsizewidth / mg.tilesizewidth;
    mg.grid_cells_down = mg.levelsizeheight / mg.tilesizeheight;
    mg.player_active = 0;

    for (int obj : {obj_index::obj_debug_screenmover, obj_index::obj_generate_level,
                    obj_index::obj_path_walker, obj_index::obj_player_stats,
                    obj_index::obj_debug_text_keys, obj_index::obj_inventory})
        gm::room_instance_add(level_room, 0, 0, obj);
    gm::room_goto(level_room);
    return 0;
}
