// One step of the frame, phase by phase. Each phase visits the instances that existed when
// it began, in creation order; one created meanwhile waits for the next phase.

#include <algorithm>
#include <cmath>

#include "runtime/camera.h"
#include "runtime/particles.h"
#include "runtime/physics/physics_world.h"
#include "runtime/world/world_state.h"

namespace gm {

namespace {

using Event = void (Instance::*)();

// Runs fn for each live instance present at the start, fetching each slot afresh so that
// an instance changed into another object is reached as its new self.
template <class F>
void for_each_live(F&& fn) {
    World& w = world();
    auto& instances = WorldAccess::instances(w);
    // The count is taken before the loop, so instances that fn appends lie beyond n and are not
    // visited in this round.
    const size_t n = instances.size();
    for (size_t i = 0; i < n; ++i) {
        Instance& inst = *instances[i];
        if (inst.is_live()) fn(inst, i);
    }
}

// Runs with no other instance, as the null second argument says; only the collision phase and
// event_user supply one.
void run_event(Event event) {
    for_each_live([event](Instance& inst, size_t) {
        world().run_as(inst, nullptr, [&] { (inst.*event)(); });
    });
}

void count_alarms() {
    auto& instances = WorldAccess::instances(world());
    for_each_live([&instances](Instance&, size_t slot) {
        for (int a = 0; a < alarm_count; ++a) {
            // Fetched again for each alarm, because the event of the previous one may have
            // destroyed this instance or changed its object. A dead one skips its remaining
            // alarms.
            Instance& inst = *instances[slot];
            if (!inst.is_live()) return;
            int steps = inst.alarm[a].steps();
            // Zero and negative values are idle. An alarm set to 3 is stored as 2, then 1, and
            // fires on the third count.
            if (steps <= 0) continue;
            inst.alarm[a] = steps - 1;
            if (steps - 1 > 0) continue;
            // Switched off before the event runs, so that a handler can set the same alarm again.
            // Doing it afterwards would wipe out the new value.
            inst.alarm[a] = -1;
            // Alarms are counted in ascending number, so if this handler sets a higher-numbered
            // alarm on its own instance, that alarm already loses one step in this same pass. A
            // lower-numbered one starts counting in the next step.
            world().run_as(inst, nullptr, [&] { inst.alarm_event(a); });
        }
    });
}

void keyboard_events() {
    // Held, then pressed, then released; within each, keys in ascending code, any key first.
    using Check = bool (*)(int);
    using KeyEvent = void (Instance::*)(int);
    const std::pair<Check, KeyEvent> kinds[] = {{keyboard_check, &Instance::key_held},
                                                {keyboard_check_pressed, &Instance::key_pressed},
                                                {keyboard_check_released, &Instance::key_released}};
    for (const auto& [check, event] : kinds)
        for (int vk = vk_anykey; vk < key_code_count; ++vk) {
            // Asked anew at the start of each key's round, so a handler that calls keyboard_clear
            // cancels the later rounds for that key. The round already running still reaches the
            // remaining instances.
            if (!check(vk)) continue;
            for_each_live([event, vk](Instance& inst, size_t) {
                world().run_as(inst, nullptr, [&] { (inst.*event)(vk); });
            });
        }
}

void mouse_events() {
    // The list is settled before any handler runs, so state changed by a handler does not add or
    // remove mouse events in this step.
    std::vector<MouseEvent> events;
    for (int b = mb_left; b <= mb_middle; ++b) {
        if (mouse_check_button(b)) events.push_back({false, MouseEventKind::held, b});
        if (mouse_check_button_pressed(b)) events.push_back({false, MouseEventKind::pressed, b});
        if (mouse_check_button_released(b)) events.push_back({false, MouseEventKind::released, b});
    }
    if (mouse_wheel_up()) events.push_back({false, MouseEventKind::wheel_up, 0});
    if (mouse_wheel_down()) events.push_back({false, MouseEventKind::wheel_down, 0});
    if (events.empty()) return;
    // The count is fixed first because the loop appends to the same list. A fresh left press
    // yields local held and local pressed, then global held and global pressed: every local event
    // precedes the first global one.
    const size_t local = events.size();
    for (size_t i = 0; i < local; ++i) events.push_back({true, events[i].kind, events[i].button});

    for (const MouseEvent& e : events) {
        for_each_live([&e](Instance& inst, size_t) {
            if (!e.global) {
                // The box and pointer are worked out anew for each event and instance, so an
                // earlier handler that moved the instance or the view affects this test. Global
                // events skip it and reach every live instance.
                Box b = instance_box(inst);
                double mx = mouse_x().v, my = mouse_y().v;
                if (!(b.solid && b.l <= mx && mx < b.r && b.t <= my && my < b.b)) return;
            }
            world().run_as(inst, nullptr, [&] { inst.mouse_event(e); });
        });
    }
}

void animate() {
    for_each_live([](Instance& inst, size_t) {
        const SpriteDef* def = sprite_def(inst.sprite_index);
        if (!def) return;
        double frames = def->frames;
        // Moves by image_speed times the sprite's own speed. With 4 frames, 3.5 plus 1 gives 4.5
        // and wraps to 0.5; backwards, 0.25 minus 0.5 wraps to 3.75.
        double next = inst.image_index.v + inst.image_speed.v * def->speed.v;
        bool wrapped = false;
        if (next >= frames) { next -= frames; wrapped = true; }
        else if (next < 0) { next += frames; wrapped = true; }
        // Stored before animation_end runs, so the handler sees the wrapped index and can replace
        // it.
        inst.image_index = next;
        if (wrapped) world().run_as(inst, nullptr, [&] { inst.animation_end(); });
    });
}

void outside_room_events() {
    const double w = room_width().v, h = room_height().v;
    for_each_live([w, h](Instance& inst, size_t) {
        Box b = instance_box(inst);
        // With a solid mask the whole box must have left the room, and merely touching an edge
        // from outside counts as having left. Without one, the instance's position decides.
        bool outside = b.solid ? (b.r <= 0 || b.l >= w || b.b <= 0 || b.t >= h)
                               : (inst.x.value() < 0 || inst.x.value() >= w || inst.y.value() < 0 || inst.y.value() >= h);
        // The event fires only on the step in which the instance goes from inside to outside.
        // Coming back in clears the flag, so the next exit fires again.
        bool newly = outside && !WorldAccess::was_outside(inst);
        WorldAccess::was_outside(inst) = outside;
        if (newly) world().run_as(inst, nullptr, [&] { inst.outside_room(); });
    });
}

}  // namespace

void follow_camera() {
    int cam = view_get_camera(0);
    if (!camera_exists(cam)) return;
    int target = camera_get_view_target(cam);
    if (target == noone) return;
    // The predicate accepts any candidate, so the camera follows the first instance the search
    // offers. If there is none, the camera stays where it is.
    Instance* inst = find_in_target(target, [](Instance&) { return true; });
    if (inst) camera_follow(cam, inst->x, inst->y);
}

void draw_frame() {
    World& w = world();
    auto& instances = WorldAccess::instances(w);
    RoomRecord* room_rec = state().room_record(state().current_room);
    FrameInfo info;
    info.room = state().current_room;
    // Without a record for the current room, the background fields keep the defaults of FrameInfo.
    if (room_rec) {
        info.background_colour = room_rec->def.background_colour;
        info.background_visible = room_rec->def.background_visible;
    }
    info.leaving_room = state().room_request >= 0;
    renderer().begin_frame(info);

    // Slots sorted by depth (higher first), ties in creation order.
    std::vector<size_t> order;
    for (size_t i = 0; i < instances.size(); ++i)
        if (instances[i]->is_live() && instances[i]->visible) order.push_back(i);
    // The order is settled once for all three passes. A depth changed during drawing does not move
    // an instance within this frame's order, though layers and particle systems are placed by its
    // depth at the moment it draws.
    std::stable_sort(order.begin(), order.end(), [&instances](size_t a, size_t b) {
        return instances[a]->depth.v > instances[b]->depth.v;
    });
    std::vector<int> layer_ids;
    // Ids are kept rather than pointers, because a Draw event may destroy a layer while the list
    // is in use; each id is checked again when its turn comes.
    for (const Layer* l : layers_in_draw_order()) layer_ids.push_back(l->id);
    const std::vector<int> particle_systems = part_systems_in_draw_order();

    auto draw_pass = [&](Event event, bool with_layers) {
        // Both positions only move forward, so each layer and system is handled at most once in a
        // pass. With instances at depths 100 and 0 and a layer at 50, the layer is drawn just
        // before the second instance.
        size_t next_layer = 0, next_system = 0;
        auto draw_layers_down_to = [&](double depth) {
            // Tile layers and particle systems at a depth draw before instances at the same
            // depth; a layer before a system of its depth.
            while (with_layers && next_layer < layer_ids.size() &&
                   layer_get_depth(layer_ids[next_layer]).v >= depth) {
                int id = layer_ids[next_layer++];
                if (!layer_exists(id)) continue;   // destroyed by an earlier Draw event
                const Layer& l = state().layers[id].layer;
                if (!l.visible) continue;
                for (int tm : l.tilemaps)
                    if (const Tilemap* map = tilemap_find(tm)) renderer().draw_tilemap(*map);
            }
            while (with_layers && next_system < particle_systems.size()) {
                int ps = particle_systems[next_system];
                // One destroyed by an earlier Draw event is passed over.
                if (part_system_exists(ps) && part_system_get_depth(ps).v < depth) break;
                ++next_system;
                if (part_system_exists(ps)) renderer().draw_particles(ps);
            }
        };
        for (size_t slot : order) {
            Instance& inst = *instances[slot];
            // Checked again because an earlier event in this pass, or in a previous one, may have
            // destroyed or hidden the instance.
            if (!inst.is_live() || !inst.visible) continue;
            draw_layers_down_to(inst.depth.v);
            w.run_as(inst, nullptr, [&] { (inst.*event)(); });
        }
        // A depth below any in practical use lets through the layers and systems in front of the
        // last instance. It also draws them all when no instance is visible.
        draw_layers_down_to(-1e300);
    };
    draw_pass(&Instance::draw, true);
    draw_pass(&Instance::draw_end, false);
    renderer().begin_gui();
    draw_pass(&Instance::draw_gui, false);
    renderer().end_frame();
}

// The order matters: input is latched before any event reads it, movement uses the speeds set in
// the step event, and collisions see the moved masks. The camera follows after end_step, so it is
// drawn at the final positions.
void World::step() {
    if (impl_->ended) return;
    input_begin_step();
    run_event(&Instance::begin_step);
    count_alarms();
    keyboard_events();
    mouse_events();
    run_event(&Instance::step);
    move_instances();
    physics_world_step();
    animate();
    dispatch_collisions();
    outside_room_events();
    run_event(&Instance::end_step);
    part_systems_step();
    follow_camera();
    draw_frame();
    // Comes after drawing, so the frame that raised a room request is still drawn with
    // leaving_room set.
    finish_step_requests();
    // Kept until the end because the phases hold slot numbers and references to instances across
    // handlers that may destroy them.
    free_destroyed();
    ++frame_;
}

void step_frame() { world().step(); }

}  // namespace gm
