#include "assets/sprite_maker.h"

#include "runtime/platform/texture_store.h"

namespace assets {

void make_sprite(int index, const SpriteShape& shape,
                 const std::function<void(Canvas&, int frame)>& paint) {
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
    for (int f = 0; f < shape.frames; ++f) {
        Canvas canvas(shape.width, shape.height);
        paint(canvas, f);
        gm::sprite_set_pixels(index, f, canvas.width(), canvas.height(), canvas.data());
    }
}

}  // namespace assets
