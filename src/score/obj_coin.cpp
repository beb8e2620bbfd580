/*
 * A coin's life runs on two alarms set at creation. Alarm 1 raises the flashing flag, alarm 0
 * trades it for the fading flag, and step acts on whichever is up. A touch by the player ends the
 * coin at any stage and pays into newplayerscore.
 */
#include "score/obj_coin.h"

#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

void obj_coin::create() {
    image_speed = 0.2;
    alarm[0] = gm::room_speed() * 20;
    alarm[1] = gm::room_speed() * 10;
    amiflashing = 0;
    amifading = 0;
}

void obj_coin::alarm_event(int n) {
    if (n == 1) {
        amiflashing = 1;
    } else if (n == 0) {
        amifading = 1;
        amiflashing = 0;
        image_alpha = 1;
    }
}

void obj_coin::step() {
    if (amiflashing == 1) {
        if (image_alpha == 1) {
            image_alpha = dim_alpha;
            // Without this return the next test would undo the dimming in the same step.
            return;
        }
        if (image_alpha == dim_alpha) {
            image_alpha = 1;
            return;
        }
    }
    if (amifading == 1) {
        image_alpha -= 0.2;
        if (!(image_alpha > 0)) instance_destroy();
    }
}

void obj_coin::collide_player(gm::Instance&) {
    myglobal.newplayerscore += 15;
    instance_destroy();
}

void scr_drop_some_coins(const gm::Instance& dying) {
    // The draw stays fractional and the loop rounds it up: 2.3 passes i = 0, 1 and 2, so three
    // coins.
    const gm::real n = gm::random(5);
    for (gm::real i = 0; i < n; i += 1) {
        // The x offset is drawn before the y offset.
        const gm::real dx = gm::random_range(-10, 10);
        const gm::real dy = gm::random_range(-10, 10);
        gm::instance_create_depth(dying.x + dx, dying.y + dy, 0, obj_index::obj_coin);
    }
}
