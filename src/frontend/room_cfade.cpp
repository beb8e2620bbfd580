/*
 * Runs the colour fade as a two-phase counter on opacity. The starting function records the
 * request in the global store, creates the fade and copies the request onto it; the step then
 * raises the opacity to full, switches screen and room, and lowers it again.
 */
#include "frontend/room_cfade.h"

#include "frontend/obj_title.h"
#include "runtime/objects.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

int scr_room_cfade(gm::Instance& caller, gm::real new_room, gm::real steps, gm::real colour,
                   gm::real new_screen) {
    myglobal.new_room = new_room;
    myglobal.steps = steps;
    // Steps is a divisor, so callers must pass more than 0; 20 steps give 0.05 per step.
    myglobal.spd = 1 / myglobal.steps.v;
    myglobal.colour = colour;
    myglobal.new_screen = new_screen;
    int id = gm::instance_create_depth(caller.x, caller.y, 0, obj_index::eng_room_cfade);
    if (auto* fade = gm::find<eng_room_cfade>(id)) {
        // Creation resets the target room and screen to 0, so the request can be copied only after
        // the instance exists.
        fade->new_room = myglobal.new_room;
        fade->colour = myglobal.colour;
        fade->spd = myglobal.spd;
        fade->next_screen = myglobal.new_screen;
    }
    return id;
}

void eng_room_cfade::create() {
    fadein = 1;
    alpha = 0;
    next_screen = 0;
    new_room = 0;
}

void eng_room_cfade::step() {
    if (fadein) {
        alpha += spd;
        // With a spd of 0.25 the cover is full on the fourth step and gone on the eighth. The
        // comparison is not for equality because repeated fractions may miss 1 exactly.
        if (alpha >= 1) {
            gm::for_each<obj_title>(obj_index::obj_title, [this](obj_title& title) {
                title.screen_displaying = next_screen;
                title.click_audio_playing = 0;
            });
            gm::room_goto(static_cast<int>(new_room.v));
            // Turning the phase here makes the room change happen once; lifting begins with the
            // next step.
            fadein = 0;
        }
        return;
    }
    alpha -= spd;
    if (alpha <= 0) {
        gm::for_each<obj_title>(obj_index::obj_title,
                                [](obj_title& title) { title.click_audio_playing = 0; });
        instance_destroy();
    }
}

// Drawn after every Draw event, so that it also covers the decorations the title makes
// after the fade has begun.
void eng_room_cfade::draw_end() {
    gm::draw_set_colour(static_cast<int>(colour.v));
    gm::draw_set_alpha(alpha);
    gm::draw_rectangle(0, 0, gm::room_width(), gm::room_height(), false);
    // Alpha goes back to 1 for later drawing, while the colour stays that of the fade.
    gm::draw_set_alpha(1);
}

void define_room_cfade() {
    // The fade carries on through the room change it makes.
    gm::define_object<eng_room_cfade>(
        {.index = obj_index::eng_room_cfade, .name = "eng_room_cfade", .persistent = true});
}
