/*
 * Copies a shape into the runtime's sprite definition and attaches a painter, so that pixels are
 * made only when the runtime asks for a frame.
 */
#include "assets/sprite_maker.h"

#include "runtime/platform/texture_store.h"

namespace assets {

void make_sprite(int index, const SpriteShape& shape, std::function<void(Canvas&, int frame)> paint) {
    gm::SpriteDef def;
    def.name = shape.name;
    def.width = shape.width;
    def.height = shape.height;
    def.xorigin = shape.xorigin;
    def.yorigin = shape.yorigin;
    def.frames = shape.frames;
    def.speed = shape.speed;
    def.mask = shape.mask;
    gm::sprite_define(index, def);
    const int width = shape.width, height = shape.height;
    // The painter outlives this call, so it captures the two sizes by value; a reference to shape
    // could dangle, as callers pass temporaries.
    gm::sprite_set_painter(index, shape.frames, width, height,
                           [width, height, paint = std::move(paint)](int frame) {
                               Canvas canvas(width, height);
                               paint(canvas, frame);
                               return std::vector<uint32_t>(canvas.data(), canvas.data() + static_cast<size_t>(width) * height);
                           });
}

}  // namespace assets
