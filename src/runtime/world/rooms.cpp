// The room table, room changes and the run's start, end and restart.

#include "runtime/camera.h"
#include "runtime/console.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/ds_priority.h"
#include "runtime/handle_table.h"
#include "runtime/mp_grid.h"
#include "runtime/particles.h"
#include "runtime/path.h"
#include "runtime/physics/physics_world.h"
#include "runtime/world/world_state.h"

namespace gm {

// Holds the room definitions and carries out room changes and the start, end and restart of a run.
// The room_goto functions, game_end and game_restart only record a request, and
// finish_step_requests acts on it later: an end goes before a restart, and a restart before a room
// change. A change leaves the old room, which runs its Room End events and removes what does not
// persist, and then enters the new one. Setters for views and placed instances edit the
// definition, which enter_room reads on the next visit. Rooms of the setup have to be defined
// before game_begin, which notes how many there are for a later restart.
RoomRecord* World::Impl::room_record(int r) {
    if (r < 0 || r >= static_cast<int>(rooms.size()) || !rooms[r].defined) return nullptr;
    return &rooms[r];
}

namespace {

RoomRecord* rec(int r) { return state().room_record(r); }

RoomRecord* rec_or_say(int r, const char* what) {
    RoomRecord* found = rec(r);
    if (!found) show_debug_message(std::string(what) + ": room " + std::to_string(r) + " does not exist");
    return found;
}

RoomView* view_or_say(int r, int view, const char* what) {
    RoomRecord* found = rec_or_say(r, what);
    if (!found) return nullptr;
    if (view < 0 || view >= view_count) {
        show_debug_message(std::string(what) + ": view index out of range");
        return nullptr;
    }
    return &found->def.views[view];
}

void run_event_for_all(void (Instance::*event)()) {
    World& w = world();
    auto& instances = WorldAccess::instances(w);
    // The count is taken beforehand, so instances created by these events do not get the event
    // themselves. The loop goes by index because such a creation can grow the list.
    const size_t n = instances.size();
    for (size_t i = 0; i < n; ++i) {
        Instance& inst = *instances[i];
        // Asked anew for each instance, since an event run earlier in this loop may have destroyed
        // it.
        if (inst.is_live()) w.run_as(inst, nullptr, [&] { (inst.*event)(); });
    }
}

// Without Destroy events: leaving a room or ending the run only cleans up. Instances made
// by those Clean Up events are left alone.
void remove_instances(bool keep_persistent) {
    auto& instances = WorldAccess::instances(world());
    const size_t n = instances.size();
    for (size_t i = 0; i < n; ++i) {
        Instance& inst = *instances[i];
        if (inst.is_destroyed() || (keep_persistent && inst.persistent)) continue;
        world().remove(inst);
    }
}

}  // namespace

void room_define(int index, RoomDef def) {
    if (index < 0 || index >= 100000) {
        show_debug_message("room_define: bad room index " + std::to_string(index));
        return;
    }
    auto& rooms = state().rooms;
    // Growing the table can move every record, so a pointer from room_record must not be kept
    // across room_define or room_add.
    if (index >= static_cast<int>(rooms.size())) rooms.resize(index + 1);
    rooms[index] = RoomRecord{true, std::move(def)};
}

int room_add() {
    // The new index is the table's length, not the first gap: if only room 5 is defined, the added
    // room is 6.
    int index = static_cast<int>(state().rooms.size());
    RoomDef def;
    def.name = "room_added_" + std::to_string(index);
    room_define(index, std::move(def));
    return index;
}

bool room_exists(int r) { return rec(r) != nullptr; }

int room_count() {
    int n = 0;
    for (const RoomRecord& r : state().rooms) n += r.defined;
    return n;
}

std::string room_get_name(int r) {
    RoomRecord* found = rec(r);
    return found ? found->def.name : "<undefined>";
}

void room_goto(int r) {
    // The last valid request before finish_step_requests wins. An unknown room is reported and
    // leaves an earlier request standing.
    if (rec_or_say(r, "room_goto")) state().room_request = r;
}

int room_next(int r) {
    // Undefined indexes are skipped: with rooms 0 and 2 defined, the room after 0 is 2.
    for (int i = r + 1; i < static_cast<int>(state().rooms.size()); ++i)
        if (rec(i)) return i;
    return -1;
}

int room_previous(int r) {
    for (int i = r - 1; i >= 0; --i)
        if (rec(i)) return i;
    return -1;
}

// In the last room room_next gives -1, so room_goto only prints its message and the game stays
// where it is.
void room_goto_next() { room_goto(room_next(state().current_room)); }
void room_goto_previous() { room_goto(room_previous(state().current_room)); }
// This is an ordinary room change to the same room, so persistent instances stay and Room End and
// Room Start events run.
void room_restart() { room_goto(state().current_room); }

void room_set_width(int r, real w) {
    if (RoomRecord* found = rec_or_say(r, "room_set_width")) found->def.width = w;
}
void room_set_height(int r, real h) {
    if (RoomRecord* found = rec_or_say(r, "room_set_height")) found->def.height = h;
}
void room_set_persistent(int r, bool persistent) {
    if (RoomRecord* found = rec_or_say(r, "room_set_persistent")) found->def.persistent = persistent;
}
void room_set_background_colour(int r, int colour, bool shown) {
    if (RoomRecord* found = rec_or_say(r, "room_set_background_colour")) {
        found->def.background_colour = colour;
        found->def.background_visible = shown;
    }
}
void room_set_view_enabled(int r, bool enabled) {
    if (RoomRecord* found = rec_or_say(r, "room_set_view_enabled")) found->def.views_enabled = enabled;
}
void room_set_viewport(int r, int view, bool visible, real x, real y, real w, real h) {
    if (RoomView* v = view_or_say(r, view, "room_set_viewport")) {
        v->visible = visible;
        v->xport = x; v->yport = y; v->wport = w; v->hport = h;
    }
}
void room_set_camera(int r, int view, int camera) {
    if (RoomView* v = view_or_say(r, view, "room_set_camera")) v->camera = camera;
}
int room_get_camera(int r, int view) {
    RoomView* v = view_or_say(r, view, "room_get_camera");
    return v ? v->camera : -1;
}
void room_instance_add(int r, real x, real y, int obj) {
    if (RoomRecord* found = rec_or_say(r, "room_instance_add")) found->def.instances.push_back({obj, x, y});
}

int room() { return state().current_room; }
real room_width() {
    RoomRecord* found = rec(state().current_room);
    return found ? found->def.width : real(0);
}
real room_height() {
    RoomRecord* found = rec(state().current_room);
    return found ? found->def.height : real(0);
}
real room_speed() { return state().room_speed; }
void room_speed_set(real steps_per_second) { state().room_speed = steps_per_second; }

void enter_room(int r, bool game_starting) {
    auto& s = state();
    RoomRecord* found = rec(r);
    if (!found) return;
    // Set before any instance is created, so that creation events asking for the room get the new
    // one and layers they make are stamped with it.
    s.current_room = r;
    const RoomDef& def = found->def;
    camera_set_room_bounds(def.width, def.height);
    view_set_enabled(def.views_enabled);
    for (int v = 0; v < view_count; ++v) {
        view_set_visible(v, def.views[v].visible);
        view_set_port(v, def.views[v].xport, def.views[v].yport, def.views[v].wport, def.views[v].hport);
        view_set_camera(v, def.views[v].camera);
    }
    // Copied: creation code may add to the room's own list for a later visit.
    std::vector<PlacedInstance> placed = def.instances;
    // The function is copied as well, because a room added while instances are created can move
    // the table and leave def dangling. Nothing past this line may use def.
    std::function<void()> code = def.creation_code;
    for (const PlacedInstance& p : placed) world().create(p.x, p.y, 0, p.object);
    // Game Start waits until all placed instances exist, so they can find each other, and it comes
    // before the room's creation code.
    if (game_starting) run_event_for_all(&Instance::game_start);
    if (code) code();
    // This reaches persistent instances carried over from the previous room too, not just those
    // placed here.
    run_event_for_all(&Instance::room_start);
}

// A restart: nothing of the old run is reachable from the new one (its stores start afresh),
// so everything the run made goes, and the numbers are handed out again as at the start.
static void free_the_run() {
    auto& s = state();
    // Walking the table while destroying is fine here, as layer_destroy changes records but never
    // the table's length.
    for (auto& layer : s.layers)
        if (layer.live) layer_destroy(layer.layer.id);
    s.layers.clear();
    s.tilemaps.clear();
    // Rooms added during the run lie past the count noted at the start: with 4 rooms at setup and
    // 2 added later, indexes 4 and 5 are dropped.
    s.rooms.resize(s.rooms_of_setup);
    ds_grid_destroy_run_owned();
    ds_list_destroy_run_owned();
    ds_map_destroy_run_owned();
    ds_priority_destroy_run_owned();
    mp_grid_destroy_run_owned();
    path_destroy_run_owned();
    camera_destroy_run_owned();
    part_destroy_run_owned();
    physics_world_destroy();
    views_reset();
    renderer().run_restarted();
}

static void leave_room() {
    auto& s = state();
    // Room End events come first, while the instances and layers of the room are still there to be
    // used; the layers go last, after the instances have been removed.
    run_event_for_all(&Instance::room_end);
    remove_instances(true);
    for (auto& layer : s.layers)
        if (layer.live && layer.layer.room == s.current_room) layer_destroy(layer.layer.id);
}

void game_begin(int first_room) {
    auto& s = state();
    s.first_room = first_room;
    s.ended = false;
    // A restart cuts the room table back to this length, so it has to be noted before the first
    // room's events can add rooms.
    s.rooms_of_setup = s.rooms.size();
    handles_belong_to_run() = true;
    if (!rec_or_say(first_room, "game_begin")) return;
    enter_room(first_room, true);
}

void game_end() { state().end_requested = true; }
void game_restart() { state().restart_requested = true; }
bool game_has_ended() { return state().ended; }

void finish_step_requests() {
    auto& s = state();
    if (s.end_requested) {
        // Cleared before the events run, so that a request made by one of them is kept for the
        // next call and not wiped.
        s.end_requested = false;
        run_event_for_all(&Instance::game_end);
        remove_instances(false);
        s.ended = true;
        return;
    }
    if (s.restart_requested) {
        s.restart_requested = false;
        // A restart leads to the first room, so a room change asked for earlier is dropped; left
        // in place, it would move the new run on at the next call.
        s.room_request = -1;
        run_event_for_all(&Instance::game_end);
        remove_instances(false);
        // The removed instances are freed before free_the_run, so they go while the layers and
        // data stores of the old run still exist.
        world().free_destroyed();
        free_the_run();
        enter_room(s.first_room, true);
        return;
    }
    if (s.room_request >= 0) {
        // The target is saved and the request cleared before leave_room, because a Room End event
        // may call room_goto. That new request then survives and is carried out on the next call,
        // after the target has been entered.
        int target = s.room_request;
        s.room_request = -1;
        leave_room();
        enter_room(target, false);
    }
}

}  // namespace gm
