#include "assets/fonts.h"

#include <array>

#include "runtime/platform/font.h"

namespace {

struct FontSpec {
    int index;
    const char* face;
    int point_size;
};

// The title's menu face is large enough to fill the 1024 x 576 title room from its fixed
// text positions, and small enough that the audio screen's five rows never touch.
constexpr std::array<FontSpec, 6> game_fonts{{
    {0, "DejaVuSans-Bold.ttf", 12},
    {1, "DejaVuSans-Bold.ttf", 54},
    {2, "DejaVuSans.ttf", 16},
    {5, "DejaVuSans.ttf", 15},
    {6, "DejaVuSans-Bold.ttf", 17},
    {7, "DejaVuSansMono.ttf", 16},
}};

}  // namespace

void fonts_register() {
    for (const FontSpec& font : game_fonts) gm::font_define(font.index, font.face, font.point_size, false);
}
