/*
 * Remembers which instance a left click landed on and shows its id. step writes click_id and
 * draw_gui prints it through read_out; a click that hits nothing leaves the earlier id standing.
 */
#include "score/mouse_probe.h"

#include "runtime/input.h"
#include "runtime/number_text.h"
#include "runtime/platform/draw_text.h"
#include "runtime/strings.h"
#include "runtime/world.h"

void obj_mouse_control::create() { click_id = gm::noone; }

void obj_mouse_control::step() {
    if (!gm::mouse_check_button_pressed(gm::mb_left)) return;
    const gm::real mx = gm::mouse_x(), my = gm::mouse_y();
    // Every instance is visited; the last one under the pointer wins.
    gm::with(gm::all, [&](gm::Instance& inst) {
        // All four edges count as inside.
        if (inst.bbox_left() <= mx && mx <= inst.bbox_right() && inst.bbox_top() <= my && my <= inst.bbox_bottom())
            click_id = inst.id;
    });
}

std::string obj_mouse_control::read_out() const { return "Your Mouse Click:" + gm::string(click_id); }

void obj_mouse_control::draw_gui() {
    const int xx = 10, yy = 17, tilesize = 32;
    // The text's y works out at 17 * 32 + 4 * 32 = 672.
    gm::draw_text(xx, yy * tilesize + 4 * tilesize, gm::string_hash_to_newline(read_out()));
}
