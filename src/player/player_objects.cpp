/*
 * Registers the player's objects and scripts, part by part. An object must be in the table before
 * use: obj_player, for one, silently skips a companion that gm::object_exists does not find.
 */
#include "player/player_objects.h"

#include "player/chair_carrying.h"
#include "player/control_schemes.h"
#include "player/obj_crosshair.h"
#include "player/obj_player.h"
#include "player/obj_realplayer.h"
#include "player/obj_yourdead.h"
#include "player/player_template.h"
#include "player/surround_detectors.h"

void define_player_objects() {
    define_obj_player();
    define_avatar_objects();
    define_surround_detectors();
    define_chair_carrying_objects();
    define_obj_crosshair();
    define_obj_yourdead();
    define_control_schemes();
    define_player_template_objects();
}
