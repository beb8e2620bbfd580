/*
 * Runs the registration function of each asset group in one fixed sequence, fonts and sounds
 * first, then the pictures and the shaders. The benchmark boot calls it after game_register and
 * before gm::game_begin.
 */
#include "assets/assets.h"

#include "assets/devtools_sprites.h"
#include "assets/light_sprites.h"
#include "assets/fonts.h"
#include "assets/level_tileset.h"
#include "assets/enemy_sprites.h"
#include "assets/inventory_sprites.h"
#include "assets/player_sprites.h"
#include "assets/score_sprites.h"
#include "assets/shaders.h"
#include "assets/shot_sprites.h"
#include "assets/sounds.h"
#include "assets/pause_sprite.h"
#include "assets/title_sprites.h"
#include "assets/weapon_sprites.h"
#include "assets/world_sprites.h"

// No call returns a result that is checked here. A new asset group joins by including its header
// and adding its call.
void assets_register() {
    fonts_register();
    sounds_register();
    title_sprites_register();
    pause_sprite_register();
    assets::register_level_tileset();
    register_player_sprites();
    assets::register_world_sprites();
    assets::register_weapon_sprites();
    assets::register_shot_sprites();
    assets::register_enemy_sprites();
    assets::register_score_sprites();
    assets::register_devtools_sprites();
    assets::register_light_sprites();
    assets::register_inventory_sprites();
    assets::register_shaders();
}
