#pragma once
// The run from the boot room to the title, with the game's assets, and helpers that point,
// press and turn the wheel as a player would.

#include <gtest/gtest.h>

#include "frontend/obj_title.h"
#include "frontend/room_cfade.h"
#include "runtime/input.h"
#include "runtime/platform/font.h"
#include "runtime/platform/window.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/fresh_game.h"
#include "startup/object_indices.h"

class TitleWorld : public ::testing::Test {
protected:
    TitleWorld() {
        gm::world().reset();
        gm::window_state_reset();
        gm::random_set_deterministic(true);
        register_game_on_fresh_stores();
        gm::game_begin(0);
        step();   // the boot room hands over to the title room
        step();   // the title's first frame
    }
    ~TitleWorld() override {
        gm::world().reset();
        gm::window_state_reset();
        gm::font_store_clear();   // the menu font's faces
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames && !gm::game_has_ended(); ++i) gm::step_frame();
    }
    static obj_title* title() { return gm::first_of<obj_title>(obj_index::obj_title); }
    static int titles() { return gm::instance_number(obj_index::obj_title); }
    static int fades() { return gm::instance_number(obj_index::eng_room_cfade); }

    // Points at the middle of a text and lets one frame's hover test see it.
    static void point_at(const MenuText& text) {
        point_at(text.x + text.x_length / 2, text.y + text.y_height / 2);
    }
    static void point_at(gm::real x, gm::real y) {
        gm::feed_mouse_move(x, y);
        step();
    }
    // A left press in one frame, the release in the next.
    static void click() {
        gm::feed_mouse_button(gm::mb_left, true);
        step();
        gm::feed_mouse_button(gm::mb_left, false);
        step();
    }
    static void wheel(int delta) {
        gm::feed_mouse_wheel(delta);
        step();
    }
    // A screen change of the title: the whole fade, both halves.
    static void finish_fades() {
        for (int i = 0; i < 400 && fades() > 0; ++i) step();
    }
    // Goes to a screen through the menus' own fade, with the pointer moved off every option.
    static void choose(const MenuText& option) {
        point_at(option);
        click();
        gm::feed_mouse_move(1000, 10);
        finish_fades();
        step();
    }
};
