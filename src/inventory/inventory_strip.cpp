/*
 * Each step turns the pointer's GUI position into a cell number, with 0 for none, and then reads
 * the mouse buttons against it. A left press records the cell in select1 and its content in
 * selectid1; the release that follows swaps two cells, shows a hint or hands the item to
 * drop_item, and then clears that record. Drawing reads the same fields without changing them.
 * Cells count from 1, row by row, with slots_in_row + 1 cells to a row.
 */
#include "inventory/inventory_strip.h"

#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/screen_layout.h"
#include "startup/myglobal_store.h"

namespace {

void end_drag(array_inventory_cells& c) {
    c.select1 = 0;
    c.select2 = 0;
    c.selectid1 = 0;
    c.selectid2 = 0;
    c.hold = 0;
}

// The callbacks take no argument and read the item from the cells, so c.item has to be set before
// the call.
void show_hint(array_inventory_cells& c, const std::function<void()>& hint) {
    c.item = c.cell(c.selected);
    if (hint) hint();
    end_drag(c);
}

// A release on another cell swaps the two contents, which simply moves the item when the target is
// empty. A release on the same cell, or one whose press began off the strip (select1 still 0),
// counts as a click.
void release_on_cell(array_inventory_cells& c, const strip_actions& actions) {
    c.select2 = c.selected;
    c.selectid2 = c.cell(c.select2);
    if (c.select1 != c.select2 && c.select1 != 0) {
        c.hold = c.selectid1;
        c.selectid1 = c.selectid2;
        c.selectid2 = c.hold;
        c.set_cell(c.select1, c.selectid1);
        c.set_cell(c.select2, c.selectid2);
        end_drag(c);
    } else {
        show_hint(c, actions.item_action_left);
    }
}

// Every cell of the strip at its place on the GUI layer, in cell order.
template <class F>
void for_each_cell(const array_inventory_cells& c, F&& fn) {
    const int per_row = (c.slots_in_row + 1).to_int();
    for (int ss = 1; ss <= c.total_slots.to_int(); ++ss) {
        const int xx = (ss - 1) % per_row, yy = (ss - 1) / per_row;
        fn(ss, c.inventory_x + xx * c.slot_size, c.inventory_y + yy * c.slot_size);
    }
}

}  // namespace

gm::real strip_rows(const array_inventory_cells& c) {
    return gm::ceil(c.total_slots / (c.slots_in_row + 1));
}

void strip_point(array_inventory_cells& c, gm::real gx, gm::real gy) {
    // The comparisons are strict because a pointer exactly on the left or top edge would give
    // ceil(0) = 0, a column or row that does not exist.
    const bool inside = gy > c.inventory_y && gy < c.inventory_y + strip_rows(c) * c.slot_size &&
                        gx > c.inventory_x && gx < c.inventory_x + (c.slots_in_row + 1) * c.slot_size;
    c.hover = inside ? 1 : 0;
    if (inside) {
        c.row = gm::ceil((gy - c.inventory_y) / c.slot_size);
        // With inventory_x 32 and slot_size 32, gx 70 gives ceil(38 / 32) = column 2.
        c.column = gm::ceil((gx - c.inventory_x) / c.slot_size);
        c.selected = c.column + (c.row - 1) * (c.slots_in_row + 1);
        // A last row that is not full still counts as inside, so a point past the final cell keeps
        // hover at 1 but selects nothing.
        if (c.selected > c.total_slots) c.selected = 0;
    } else {
        c.selected = 0;
    }
}

void inventory_strip_step(array_inventory_cells& c, const strip_actions& actions) {
    if (myglobal.show_inventory != 1) return;
    strip_point(c, gm::device_mouse_x_to_gui(0), gm::device_mouse_y_to_gui(0));
    if (c.selected != 0) {
        if (gm::mouse_check_button_pressed(gm::mb_left)) {
            c.select1 = c.selected;
            c.selectid1 = c.cell(c.select1);
        }
        if (gm::mouse_check_button_released(gm::mb_left)) release_on_cell(c, actions);
        if (gm::mouse_check_button_released(gm::mb_right)) show_hint(c, actions.item_action_right);
    } else if (gm::mouse_check_button_released(gm::mb_left) && c.select1 != 0) {
        // Only a dragged item leaves the strip; a click off it drops nothing.
        if (actions.drop_item) actions.drop_item(c.cell(c.select1));
        // Emptied only after drop_item has been given the content.
        c.set_cell(c.select1, 0);
        c.select1 = 0;
        c.select2 = 0;
        c.selectid1 = 0;
        c.selectid2 = 0;
    }
}

void inventory_strip_draw_gui(const array_inventory_cells& c) {
    if (myglobal.show_inventory != 1) return;
    for_each_cell(c, [&](int ss, gm::real x, gm::real y) {
        gm::draw_sprite(c.selected == ss ? c.slot_selected : c.slot_sprite, 0, x, y);
    });
    // A second pass, so that no background covers a picture; the dragged cell is left out because
    // its item is drawn at the pointer below.
    for_each_cell(c, [&](int ss, gm::real x, gm::real y) {
        if (c.select1 != ss) gm::draw_sprite(c.sprite_of(c.cell(ss)), 0, x, y);
    });
    if (c.select1 == 0) return;
    const gm::real half = c.slot_size / 2;
    gm::draw_sprite(c.sprite_of(c.cell(c.select1)), 0, gm::device_mouse_x_to_gui(0) - half,
                    gm::device_mouse_y_to_gui(0) - half);
}

void inventory_strip_key_q(array_inventory_cells& c, const strip_actions& actions) {
    if (c.hold != 0) return;
    c.item = c.cell(1);
    if (actions.item_action_left) actions.item_action_left();
}
