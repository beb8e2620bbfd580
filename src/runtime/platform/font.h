#pragma once
// Fonts by index: one TrueType face and size each, loaded with SDL2_ttf. A face that cannot
// be loaded is a console line; its text is still measured (by estimate) but not drawn.

#include <string>
#include <string_view>

#include "runtime/platform/texture_store.h"

namespace gm {

// `face_file` is a file name in the system's DejaVu folder or a path; bold asks for the
// bold style of the face.
void font_define(int font, const std::string& face_file, int point_size, bool bold);
bool font_exists(int font);

// Metrics and glyphs of a font; -1 and unknown fonts use the built-in default face.
int font_line_height(int font);
int font_text_width(int font, std::string_view line);
// The line in white on a transparent background, made once and cached; empty when the
// font has no glyphs or the line is empty.
TextureView font_line_texture(int font, const std::string& line);

void font_release_textures();   // the renderer is going or was reset
void font_store_clear();        // closes every face

}  // namespace gm
