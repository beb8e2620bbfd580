#pragma once
// Makes a sprite in code: registers its size, origin, frames and mask with the runtime, and
// how each frame's pixels are painted on a canvas, which happens when the frame is first drawn
// or read. So paint keeps what it reads: it captures by value or only what lives for good.

#include <functional>
#include <string>

#include "assets/canvas.h"
#include "runtime/sprites.h"

namespace assets {

struct SpriteShape {
    std::string name;
    int width = 32, height = 32;
    double xorigin = 0, yorigin = 0;
    int frames = 1;
    double speed = 1;            // frames per step at image_speed 1
    gm::MaskRect mask;           // default: the whole image
};

// paint(canvas, frame) draws one frame on a transparent canvas of the sprite's size.
void make_sprite(int index, const SpriteShape& shape, std::function<void(Canvas&, int frame)> paint);

}  // namespace assets
