#include "assets/sprite_maker.h"

#include "runtime/platform/texture_store.h"

namespace assets {

void make_sprite(int index, const SpriteSpec& spec,
                 const std::function<void(Canvas&, int frame)>& paint) {
    gm::SpriteDef def;
    def.name = spec.name;
    def.width = spec.width;
    def.height = spec.height;
    def.xorigin = spec.xorigin;
    def.yorigin = spec.yorigin;
    def.frames = spec.frames;
    def.speed = spec.speed;
    def.mask = spec.mask;
    gm::sprite_define(index, def);
    for (int f = 0; f < spec.frames; ++f) {
        Canvas canvas(spec.width, spec.height);
        paint(canvas, f);
        gm::sprite_set_pixels(index, f, canvas.width(), canvas.height(), canvas.data());
    }
}

}  // namespace assets
