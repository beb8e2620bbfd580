/*
 * Breaks text into lines, measures them and draws each line as one textured quad. The drawing
 * calls all end in draw_layout, which places the block by the current alignment and blends four
 * corner colours across it. The measuring calls use the same lay_out, so a measured size agrees
 * with the layout used for drawing, before any scaling. Font and alignment come from the draw
 * state at the time of the call, so the font must be set before measuring as well as before
 * drawing.
 */
#include "runtime/platform/draw_text.h"

#include <algorithm>
#include <vector>

#include "runtime/platform/draw_state.h"
#include "runtime/platform/font.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/render_target.h"

namespace gm {

namespace {

// lines and widths run in parallel, one entry for each line after wrapping. Sizes are unscaled.
struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int line_height = 0;
    int width = 0;    // widest line
    int height = 0;   // lines times line height
};

// Fills lines greedily, breaking only at spaces. If each character were 10 wide, "aaa bbb cc" with
// wrap 60 would give "aaa" and "bbb cc". A negative wrap turns wrapping off.
void wrap_into(Layout& out, int font, const std::string& paragraph, double wrap) {
    if (wrap < 0 || font_text_width(font, paragraph) <= wrap) {
        out.lines.push_back(paragraph);
        return;
    }
    std::string line;
    size_t start = 0;
    // The test includes start equal to the size, so a trailing space still yields its last, empty
    // word. Each pass moves start beyond the space it found, which ends the loop.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(start, end - start);
        std::string joined = line.empty() ? word : line + ' ' + word;
        // The check for an empty line lets a word wider than wrap stand on a line of its own;
        // without it an empty line would be pushed first.
        if (!line.empty() && font_text_width(font, joined) > wrap) {
            out.lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
        start = end + 1;
    }
    // The loop pushes a line only when the next word does not fit, so the last one is still
    // waiting here.
    out.lines.push_back(line);
}

Layout lay_out(const std::string& text, double separation, double wrap) {
    int font = draw_get_font();
    Layout out;
    size_t start = 0;
    // Runs once more than there are newlines: empty text gives one empty line, and "a\n" gives "a"
    // and an empty line that counts towards the height.
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
        // Drops the carriage return of a CRLF line end, so that it is neither measured nor drawn.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        wrap_into(out, font, paragraph, wrap);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // A negative separation means the font's own line height. Other values lose their fraction, so
    // 20.9 becomes 20.
    out.line_height = separation < 0 ? font_line_height(font) : static_cast<int>(separation);
    for (const std::string& line : out.lines) {
        out.widths.push_back(font_text_width(font, line));
        out.width = std::max(out.width, out.widths.back());
    }
    out.height = out.line_height * static_cast<int>(out.lines.size());
    return out;
}

// Adding 0.5 rounds to nearest before the cast cuts the fraction: 10 to 20 at 0.25 is 12.5 and
// gives 13. t must lie in 0..1 to keep the result within a byte.
SDL_Color mix(SDL_Color a, SDL_Color b, float t) {
    auto ch = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(x + (y - x) * t + 0.5f); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

void draw_layout(double x, double y, const std::string& text, double separation, double wrap,
                 double xscale, double yscale, double angle, const int (&colours)[4],
                 double alpha) {
    Layout layout = lay_out(text, separation, wrap);
    // Besides skipping blank text, this protects the divisions by width and height in colour_at. A
    // separation of 0 makes the height 0 and so draws nothing.
    if (layout.width <= 0 || layout.height <= 0) return;
    int halign = draw_get_halign();
    // Positions are relative to the anchor at (0, 0), which the transform carries to (x, y), so
    // scaling and turning leave the anchor in place. A block 40 high has its top at 0, -20 or -40.
    double top = draw_get_valign() == fa_top      ? 0
                 : draw_get_valign() == fa_middle ? -layout.height / 2.0
                                                  : -layout.height;
    // Block space (aligned, unscaled) to drawing coordinates.
    Affine place = Affine::translate(x, y).after(Affine::rotate(angle)).after(
        Affine::scale(xscale, yscale));
    SDL_Color corner[4];
    for (int i = 0; i < 4; ++i) corner[i] = sdl_colour(colours[i], alpha);
    // The left edge of the widest line, used for colours only; each line gets its own left edge in
    // the loop.
    double block_left = halign == fa_left ? 0 : halign == fa_center ? -layout.width / 2.0
                                                                    : -layout.width;
    auto colour_at = [&](double bx, double by) {
        float u = static_cast<float>((bx - block_left) / layout.width);
        float v = static_cast<float>((by - top) / layout.height);
        // A texture can reach past the block, for instance when the separation is smaller than the
        // glyph height; the clamp holds the edge colour there.
        u = std::clamp(u, 0.0f, 1.0f);
        v = std::clamp(v, 0.0f, 1.0f);
        return mix(mix(corner[0], corner[1], u), mix(corner[3], corner[2], u), v);
    };

    for (size_t i = 0; i < layout.lines.size(); ++i) {
        TextureView glyphs = font_line_texture(draw_get_font(), layout.lines[i]);
        // A line without a texture is skipped but keeps its place, because lt is worked out from
        // the index i.
        if (!glyphs.texture) continue;
        double w = glyphs.width;
        // Each line is aligned by its own texture width, so lines of different lengths are centred
        // or right-aligned one by one.
        double left = halign == fa_left ? 0 : halign == fa_center ? -w / 2 : -w;
        double lt = top + layout.line_height * static_cast<double>(i);
        double xs[4] = {left, left + w, left + w, left};
        double ys[4] = {lt, lt, lt + glyphs.height, lt + glyphs.height};
        static constexpr float us[4] = {0, 1, 1, 0};
        static constexpr float vs[4] = {0, 0, 1, 1};
        SDL_Vertex quad[4];
        for (int k = 0; k < 4; ++k) {
            float px, py;
            place.apply(xs[k], ys[k], px, py);
            // The colour is looked up at the untransformed corner, so the gradient turns and
            // scales with the text.
            quad[k] = {{px, py}, colour_at(xs[k], ys[k]), {us[k], vs[k]}};
        }
        raster_quad(glyphs.texture, quad);
    }
}

// Four equal corners make the blend return the draw colour everywhere, so plain text needs no path
// of its own.
void draw_plain(double x, double y, const std::string& text, double separation, double wrap,
                double xscale, double yscale, double angle) {
    int c = draw_get_colour();
    const int colours[4] = {c, c, c, c};
    draw_layout(x, y, text, separation, wrap, xscale, yscale, angle, colours,
                draw_get_alpha().value());
}

}  // namespace

void draw_text(real x, real y, const std::string& text) {
    draw_plain(x.value(), y.value(), text, -1, -1, 1, 1, 0);
}

void draw_text_colour(real x, real y, const std::string& text, int colour1, int colour2,
                      int colour3, int colour4, real alpha) {
    // The two -1 values ask for the font's line height and no wrapping. The alpha argument is used
    // in place of the draw alpha.
    draw_text_ext_transformed_colour(x, y, text, -1, -1, 1, 1, 0, colour1, colour2, colour3,
                                     colour4, alpha);
}

void draw_text_ext(real x, real y, const std::string& text, real separation, real width) {
    draw_plain(x.value(), y.value(), text, separation.value(), width.value(), 1, 1, 0);
}

void draw_text_transformed(real x, real y, const std::string& text, real xscale, real yscale,
                           real angle) {
    draw_plain(x.value(), y.value(), text, -1, -1, xscale.value(), yscale.value(),
               angle.value());
}

void draw_text_ext_colour(real x, real y, const std::string& text, real separation,
                          real width, int colour1, int colour2, int colour3, int colour4,
                          real alpha) {
    draw_text_ext_transformed_colour(x, y, text, separation, width, 1, 1, 0, colour1, colour2,
                                     colour3, colour4, alpha);
}

void draw_text_ext_transformed(real x, real y, const std::string& text, real separation,
                               real width, real xscale, real yscale, real angle) {
    draw_plain(x.value(), y.value(), text, separation.value(), width.value(), xscale.value(),
               yscale.value(), angle.value());
}

void draw_text_ext_transformed_colour(real x, real y, const std::string& text,
                                      real separation, real width, real xscale, real yscale,
                                      real angle, int colour1, int colour2, int colour3,
                                      int colour4, real alpha) {
    // The order is top left, top right, bottom right, bottom left, as colour_at expects.
    const int colours[4] = {colour1, colour2, colour3, colour4};
    draw_layout(x.value(), y.value(), text, separation.value(), width.value(), xscale.value(),
                yscale.value(), angle.value(), colours, alpha.value());
}

real string_width(const std::string& text) { return lay_out(text, -1, -1).width; }
// Counts whole lines, so even an empty string is one line high.
real string_height(const std::string& text) { return lay_out(text, -1, -1).height; }

real string_width_ext(const std::string& text, real separation, real width) {
    // Separation does not affect the width; only wrapping can change it.
    return lay_out(text, separation.value(), width.value()).width;
}

real string_height_ext(const std::string& text, real separation, real width) {
    // The line count after wrapping times the separation: three lines at 20 give 60.
    return lay_out(text, separation.value(), width.value()).height;
}

}  // namespace gm
