#pragma once
// The sprite registry: metadata only (size, origin, frames, speed, collision mask), filled
// by the game's asset code. Pixel data belongs to the platform layer.

#include <string>

#include "runtime/real.h"

namespace gm {

// Collision rectangle in image pixels, both ends included.
struct MaskRect {
    int left = 0, top = 0, right = -1, bottom = -1;   // right < left: the whole image
};

struct SpriteDef {
    std::string name{};
    int width = 1, height = 1;
    real xorigin = 0, yorigin = 0;
    int frames = 1;
    real speed = 1;   // frames per step at image_speed 1
    MaskRect mask{};
};

// Adds (or replaces) a sprite at a fixed index chosen by the assets code.
void sprite_define(int index, SpriteDef def);
// Adds a sprite at the next free index and returns it.
int sprite_add_def(SpriteDef def);
bool sprite_exists(int sprite);
std::string sprite_get_name(int sprite);
real sprite_get_width(int sprite);
real sprite_get_height(int sprite);
real sprite_get_xoffset(int sprite);
real sprite_get_yoffset(int sprite);
real sprite_get_number(int sprite);
int sprite_find(const std::string& name);   // -1 when none
// The definition, or nullptr; its mask is resolved (never "whole image" markers).
const SpriteDef* sprite_def(int sprite);

}  // namespace gm
