#include "inventory/inv_basic_panels.h"

#include "runtime/camera.h"
#include "runtime/ds_map.h"
#include "runtime/input.h"
#include "runtime/number_text.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/strings.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

constexpr gm::real slot_pitch = 48;
constexpr int name_box_colour = 4210752;
constexpr int white = 16777215;
constexpr int hover_colour = 16777215;
constexpr gm::real hand_depth = -5;       // in front of the slots (-4)
constexpr gm::real name_box_depth = -6;

}  // namespace

void place_by_view_centre(gm::Instance& panel, gm::real shift_right) {
    const int camera = gm::view_get_camera(0);
    panel.x = gm::camera_get_view_x(camera) + gm::camera_get_view_width(camera) / 2 - 100 + shift_right;
    panel.y = gm::camera_get_view_y(camera) + gm::camera_get_view_height(camera) / 2 - 100;
}

void obj_inv_toolbar::user_event(int n, gm::Instance* other) {
    if (n != panel_event::lay_out) return obj_inv_panel::user_event(n, other);
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) inv_slot_create(slot_pitch * (i % 10), 0, id, i);
}

void obj_inv_bag::user_event(int n, gm::Instance* other) {
    if (n != panel_event::lay_out) return obj_inv_panel::user_event(n, other);
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        inv_slot_create(slot_pitch * (i % 5), slot_pitch * (i / 5), id, i);
}

void obj_inv_bag::end_step() { place_by_view_centre(*this, 0); }

void obj_inv_mouse::user_event(int n, gm::Instance* other) {
    // Presses on the hand itself do nothing; the slot beneath the pointer takes them.
    if (n == panel_event::left_press || n == panel_event::right_press) return;
    // An empty hand shows nothing at the pointer; a held stack shows under it.
    if (n == panel_event::slot_refreshed && other) {
        if (auto* hand = dynamic_cast<obj_inv_slot*>(other)) hand->visible = hand->item >= 0;
        return;
    }
    if (n != panel_event::lay_out) return obj_inv_panel::user_event(n, other);
    // The stack in hand draws over every other slot, and the name box over that, so neither
    // hides behind the slot under the pointer.
    const int hand = inv_slot_create(0, 0, id, 0);
    if (gm::Instance* slot = gm::find<gm::Instance>(hand)) slot->depth = hand_depth;
    depth = name_box_depth;
}

void obj_inv_mouse::end_step() {
    x = gm::mouse_x();
    y = gm::mouse_y();
}

// The slot under the pointer gets a thin frame, and one holding an item its name above the
// pointer.
void obj_inv_mouse::draw_end() {
    const gm::real mx = gm::mouse_x(), my = gm::mouse_y();
    gm::with<obj_inv_slot>(obj_index::obj_inv_slot, [this, mx, my](obj_inv_slot& slot) {
        if (slot.inv == inv || !gm::position_meeting(mx, my, slot.id)) return;
        gm::draw_set_colour(hover_colour);
        gm::draw_rectangle(slot.bbox_left() - 2, slot.bbox_top() - 2, slot.bbox_right() + 2,
                           slot.bbox_bottom() + 2, true);
        if (slot.item < 0) return;
        const std::string name = gm::string(gm::ds_map_find_value(slot.item, "name"));
        gm::draw_set_font(0);
        gm::draw_set_valign(gm::fa_bottom);
        gm::draw_set_halign(gm::fa_center);
        const std::string shown = gm::string_hash_to_newline(name);
        const gm::real half_width = (gm::string_width(shown) + 8).to_int() / 2;
        const gm::real height = gm::string_height(shown) + 4;
        gm::draw_set_colour(name_box_colour);
        gm::draw_rectangle(mx - half_width, my - height, mx + half_width, my, false);
        gm::draw_set_colour(white);
        gm::draw_text(mx, my, shown);
    });
}
