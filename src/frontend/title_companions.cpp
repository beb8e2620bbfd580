/*
 * Registers the title's companion objects, tying each object index to its class, a name and, for
 * all but the last two, a sprite, so that instances can be made from the index alone. The title's
 * Draw event makes the building and the icons that way. Only the building and the twinkles have
 * events with code here: both start their animation when created, and a twinkle removes itself
 * when its animation ends.
 */
#include "frontend/title_companions.h"

#include "assets/sprite_index.h"
#include "runtime/objects.h"
#include "startup/object_indices.h"

// With no animation_end of its own, the building keeps looping until it is destroyed.
void obj_spinning_building::create() { image_speed = 1; }

void obj_twinkle::create() { image_speed = 1; }
// Both twinkle sizes inherit this, so each lasts one pass of its sprite and its maker has nothing
// to clear up.
void obj_twinkle::animation_end() { instance_destroy(); }

void display_menu_and_screen() {}

void define_title_companions() {
    gm::define_object<obj_spinning_building>({.index = obj_index::obj_spinning_building,
                                              .name = "obj_spinning_building",
                                              .sprite = spr::spr_spinning_building});
    gm::define_object<obj_information_icon>({.index = obj_index::obj_information_icon,
                                             .name = "obj_information_icon",
                                             .sprite = spr::spr_information_icon});
    gm::define_object<obj_sound_fx_on_off>({.index = obj_index::obj_sound_fx_on_off,
                                            .name = "obj_sound_fx_on_off",
                                            .sprite = spr::spr_switch_sound_fx});
    gm::define_object<obj_music_on_off>({.index = obj_index::obj_music_on_off,
                                         .name = "obj_music_on_off",
                                         .sprite = spr::spr_switch_music});
    gm::define_object<obj_fullscreen_on_off>({.index = obj_index::obj_fullscreen_on_off,
                                              .name = "obj_fullscreen_on_off",
                                              .sprite = spr::spr_switch_fullscreen});
    // Only the two sizes are registered; obj_twinkle is just their shared base.
    gm::define_object<obj_twinkle_small>({.index = obj_index::obj_twinkle_small,
                                          .name = "obj_twinkle_small",
                                          .sprite = spr::spr_twinkle_small});
    gm::define_object<obj_twinkle_big>({.index = obj_index::obj_twinkle_big,
                                        .name = "obj_twinkle_big",
                                        .sprite = spr::spr_twinkle_big});
    gm::define_object<fullscreenCheck>({.index = obj_index::fullscreenCheck, .name = "fullscreenCheck"});
    gm::define_object<obj_apply_settings>({.index = obj_index::obj_apply_settings, .name = "obj_apply_settings"});
}
