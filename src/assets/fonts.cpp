#include "assets/fonts.h"

#include <array>

#include "runtime/platform/font.h"

namespace {

struct FontSpec {
    int index;
    const char* face;
    int point_size;
};

// The question box draws in room pixels through the follow camera, which doubles them on
// screen; its three faces are sized so a question and its answers fit the 72-pixel box, and
// the fixed-pitch letter that sizes the box is wider than the question's average letter.
// The title's menu face is large enough to fill the 1024 x 576 title room from its fixed
// text positions, and small enough that the audio screen's five rows never touch.
constexpr std::array<FontSpec, 6> game_fonts{{
    {0, "DejaVuSans-Bold.ttf", 12},
    {1, "DejaVuSans-Bold.ttf", 54},
    {2, "DejaVuSans.ttf", 16},
    {5, "DejaVuSans-Bold.ttf", 10},
    {6, "DejaVuSans-Bold.ttf", 11},
    {7, "DejaVuSansMono.ttf", 12},
}};

}  // namespace

void fonts_register() {
    for (const FontSpec& font : game_fonts) gm::font_define(font.index, font.face, font.point_size, false);
}
