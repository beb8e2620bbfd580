// A light map blurred down is not worked out as it is drawn: its rows are owed to the map's kept
// pixels and worked out on the worker threads while the view they are added to and multiplied
// over is read back. The map, the view and anything else reading the map must come out as SDL
// adding each light, the renderer adding each pass's output, then adding the map faintly and the
// byte blend multiplying give, in every set of lanes, on one thread and on all, with lights
// across the map's edges, an ambient at an alpha and the map drawn across the view's edges; and
// whatever else touches the map or the blur map it is read from first finds the rows worked out.
#include <cmath>
#include <iomanip>
#include <random>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/platform/added_rect.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/blur_pass.h"
#include "runtime/platform/byte_lanes.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/test_pictures.h"
#include "runtime/worker_pool.h"

namespace gm::testing {
namespace {

using RowsLater = PlatformTest;

constexpr int lamp_w = 44, lamp_h = 36;
constexpr int blur_x = 0, blur_y = 1;   // shader indices in this test
constexpr int ambient = 0x3A2624;       // a dim blue night, as the game's colours are BGR
constexpr double faint = 0.1;           // the map added over the view before it is multiplied

// What follows the blur down.
enum class Reader {
    frame,           // the map added faintly over the view, then multiplied over it
    add_alone,       // added faintly, the view then read back
    multiply_alone,  // multiplied with no add waiting
    renderer,        // the map read back by the renderer
    blur_again,      // the map blurred across again, a pass reading its kept pixels
    blur_cleared,    // the blur map the rows are worked out from cleared and drawn into, then the map read
    blur_freed,      // the blur map freed, then the map read
    map_cleared,     // the map cleared while its faint add waits on the view
};

struct Case {
    const char* what;
    Reader reader;
    int w, h;           // the map's and the view's
    SDL_Point map_at;   // where the map lands on the view
};

struct Light {
    SDL_Point at;
    double alpha;
};

// Past the top left, inside, past the right, past the bottom, over the middle at a fade.
std::vector<Light> lights_for(int w, int h) {
    return {{{-15, -11}, 1}, {{w / 3, h / 4}, 1}, {{w - 20, h / 2}, 0.8}, {{10, h - 20}, 1}, {{w / 3, h / 2}, 0.5}};
}

SDL_Texture* texture_of(const std::vector<uint32_t>& texels, int w, int h, SDL_BlendMode mode, Uint8 alpha = 255) {
    SDL_Texture* t = SDL_CreateTexture(sdl_context().renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, texels.data(), w * 4);
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureAlphaMod(t, alpha);
    return t;
}

// The renderer's target `ground`, w × h, with `draw` done onto it, read back.
template <class Draw>
std::vector<uint32_t> drawn_by_sdl(const std::vector<uint32_t>& ground, int w, int h, Draw draw) {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_UpdateTexture(target, nullptr, ground.data(), w * 4);
    SDL_SetRenderTarget(renderer, target);
    draw(renderer);
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    return out;
}

std::vector<uint32_t> black(int w, int h) { return std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xFF000000u); }

// SDL's light map: cleared black, the ambient filled at its alpha, each lamp added in turn.
std::vector<uint32_t> light_map_by_sdl(const std::vector<uint32_t>& lamp, int w, int h, double ambient_alpha) {
    return drawn_by_sdl(black(w, h), w, h, [&](SDL_Renderer* renderer) {
        const SDL_Color fill = sdl_colour(ambient, ambient_alpha);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
        SDL_RenderFillRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        for (const Light& l : lights_for(w, h)) {
            SDL_Texture* t = texture_of(lamp, lamp_w, lamp_h, SDL_BLENDMODE_ADD,
                                        static_cast<Uint8>(std::lround(l.alpha * 255)));
            const SDL_Rect to{l.at.x, l.at.y, lamp_w, lamp_h};
            SDL_RenderCopy(renderer, t, nullptr, &to);
            SDL_DestroyTexture(t);
        }
    });
}

// A pass's output over `in`, added by the renderer onto a target cleared black.
std::vector<uint32_t> blurred_by_sdl(const std::vector<uint32_t>& in, int w, int h, ShaderPass pass) {
    const UniformValue uniform[] = {{w / 2.0, h / 2.0}};
    std::vector<uint32_t> output(in.size());
    pass(reinterpret_cast<const Uint8*>(in.data()), w, h, std::span<const UniformValue>(uniform),
         {.pixels = reinterpret_cast<Uint8*>(output.data())});
    return drawn_by_sdl(black(w, h), w, h, [&](SDL_Renderer* renderer) {
        SDL_Texture* t = texture_of(output, w, h, SDL_BLENDMODE_ADD);
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
        SDL_DestroyTexture(t);
    });
}

// The map added by SDL over the view at `at`, at the faint alpha.
std::vector<uint32_t> added_faintly(const std::vector<uint32_t>& map, std::vector<uint32_t> view, int w, int h,
                                    SDL_Point at) {
    return drawn_by_sdl(view, w, h, [&](SDL_Renderer* renderer) {
        SDL_Texture* t = texture_of(map, w, h, SDL_BLENDMODE_ADD, static_cast<Uint8>(std::lround(faint * 255)));
        const SDL_Rect to{at.x, at.y, w, h};
        SDL_RenderCopy(renderer, t, nullptr, &to);
        SDL_DestroyTexture(t);
    });
}

// The map at `at` multiplied doubly over the view by the byte blend, where it lands.
std::vector<uint32_t> multiplied(const std::vector<uint32_t>& map, std::vector<uint32_t> view, int w, int h,
                                 SDL_Point at) {
    gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
    for (int y = std::max(0, at.y); y < std::min(h, at.y + h); ++y) {
        const int x0 = std::max(0, at.x), x1 = std::min(w, at.x + w);
        if (x1 <= x0) continue;
        blend_pixels(reinterpret_cast<const Uint8*>(map.data() + static_cast<size_t>(y - at.y) * w + (x0 - at.x)),
                     reinterpret_cast<Uint8*>(view.data() + static_cast<size_t>(y) * w + x0),
                     static_cast<size_t>(x1 - x0));
    }
    blend_reset();
    return view;
}

// `source` drawn through the shader, added onto the current target; the target is then let go.
void draw_through(int source, int shader, int w, int h) {
    gpu_set_blendmode(bm_add);
    shader_set(shader);
    shader_set_uniform_f(shader_get_uniform(shader, "resolution"), w / 2.0, h / 2.0);
    draw_surface(source, 0, 0);
    shader_reset();
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
}

// The point lights' frame up to the blur down: the map cleared, the ambient filled, the lamps
// added, blurred across into the blur map and down again into the map, cleared black.
void lights_blurred(int map, int lamp, int blur, int w, int h, double ambient_alpha) {
    surface_set_target(map);
    draw_clear(c_black);
    draw_set_alpha(ambient_alpha);
    draw_set_colour(ambient);
    draw_rectangle(0, 0, w, h, false);
    draw_set_alpha(1);
    draw_set_colour(c_white);
    gpu_set_blendmode(bm_add);
    for (const Light& l : lights_for(w, h)) draw_surface_ext(lamp, l.at.x, l.at.y, 1, 1, 0, c_white, l.alpha);
    surface_reset_target();
    gpu_set_blendmode(bm_normal);
    surface_set_target(blur);
    draw_clear(c_black);
    draw_through(map, blur_x, w, h);
    surface_set_target(map);
    draw_clear(c_black);
    draw_through(blur, blur_y, w, h);
}

void add_faintly(int map, SDL_Point at) {
    gpu_set_blendmode(bm_add);
    draw_surface_ext(map, at.x, at.y, 1, 1, 0, c_white, faint);
    gpu_set_blendmode(bm_normal);
}

void multiply(int map, SDL_Point at) {
    gpu_set_blendmode_ext(bm_dest_colour, bm_src_colour);
    draw_surface(map, at.x, at.y);
    gpu_set_blendmode(bm_normal);
}

// One run of the frame up to the reader, in the lanes and threads in use, against SDL's bytes.
// The lamp's texels are new each run: what the buffers held from the run before never passes.
void check_reader(const Case& c, double ambient_alpha, std::mt19937& random) {
    const int w = c.w, h = c.h;
    const std::vector<uint32_t> lamp_texels = random_light_pixels(random, lamp_w, lamp_h);
    const std::vector<uint32_t> view_pixels = random_light_pixels(random, w, h);
    const std::vector<uint32_t> across = blurred_by_sdl(light_map_by_sdl(lamp_texels, w, h, ambient_alpha), w, h,
                                                        blur_pass_x);
    const std::vector<uint32_t> down = blurred_by_sdl(across, w, h, blur_pass_y);
    const int map = surface_create(w, h), blur = surface_create(w, h);
    const int lamp = surface_create(lamp_w, lamp_h), view = surface_create(w, h);
    SDL_UpdateTexture(surface_texture(lamp), nullptr, lamp_texels.data(), lamp_w * 4);
    SDL_UpdateTexture(surface_texture(view), nullptr, view_pixels.data(), w * 4);
    ASSERT_EQ(texels_read_on_cpu(lamp, lamp_w, lamp_h), lamp_texels);
    // The blurs read the map and the blur map whole: their pixels are kept as they are let go.
    held_target_keep_when_written(surface_texture(map));
    held_target_keep_when_written(surface_texture(blur));
    lights_blurred(map, lamp, blur, w, h, ambient_alpha);
    SDL_Texture* map_texture = surface_texture(map);
    switch (c.reader) {
    case Reader::frame:
        surface_set_target(view);
        add_faintly(map, c.map_at);
        EXPECT_TRUE(rows_owed_by(map_texture)) << "the map's rows were worked out before the add";
        multiply(map, c.map_at);
        EXPECT_FALSE(rows_owed_by(map_texture));
        surface_reset_target();
        EXPECT_EQ(read_surface_pixels(view, w, h),
                  multiplied(down, added_faintly(down, view_pixels, w, h, c.map_at), w, h, c.map_at));
        break;
    case Reader::add_alone:
        surface_set_target(view);
        add_faintly(map, c.map_at);
        surface_reset_target();
        EXPECT_EQ(read_surface_pixels(view, w, h), added_faintly(down, view_pixels, w, h, c.map_at));
        break;
    case Reader::multiply_alone:
        surface_set_target(view);
        multiply(map, c.map_at);
        surface_reset_target();
        EXPECT_EQ(read_surface_pixels(view, w, h), multiplied(down, view_pixels, w, h, c.map_at));
        break;
    case Reader::renderer: break;
    case Reader::blur_again:
        surface_set_target(blur);
        draw_clear(c_black);
        draw_through(map, blur_x, w, h);
        EXPECT_EQ(read_surface_pixels(blur, w, h), blurred_by_sdl(down, w, h, blur_pass_x));
        break;
    case Reader::blur_cleared:   // its pixels' buffer then written with others
        surface_set_target(blur);
        draw_clear(c_white);
        gpu_set_blendmode(bm_add);
        draw_surface(lamp, 3, 4);
        gpu_set_blendmode(bm_normal);
        surface_reset_target();
        break;
    case Reader::blur_freed: surface_free(blur); break;
    case Reader::map_cleared:
        surface_set_target(view);
        add_faintly(map, c.map_at);
        surface_set_target(map);
        draw_clear(c_black);
        surface_reset_target();
        surface_reset_target();
        EXPECT_EQ(read_surface_pixels(view, w, h), added_faintly(down, view_pixels, w, h, c.map_at));
        break;
    }
    if (c.reader != Reader::map_cleared) {
        EXPECT_EQ(read_surface_pixels(map, w, h), down);
    }
    for (int s : {map, blur, lamp, view})
        if (surface_exists(s)) surface_free(s);
}

TEST_F(RowsLater, BlurredDownAsTheViewIsReadBackItGivesSdlsBytesAndEveryOtherReaderFindsTheRowsWorkedOut) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    shader_define(blur_x, "shd_blur_x", {"resolution"}, blur_pass_x, true);
    shader_define(blur_y, "shd_blur_y", {"resolution"}, blur_pass_y, false, blur_rows_y);
    std::mt19937 random(2828);
    // 520 × 520 is large enough for the rows to be shared out over the threads.
    const Case cases[] = {
        {"the frame, the map over the whole view", Reader::frame, 100, 150, {0, 0}},
        {"the frame, over the threads", Reader::frame, 520, 520, {0, 0}},
        {"the frame, the map across the view's top left", Reader::frame, 100, 150, {-7, 9}},
        {"the frame, the map across the view's bottom right", Reader::frame, 100, 150, {13, -21}},
        {"added alone", Reader::add_alone, 100, 150, {0, 0}},
        {"multiplied alone", Reader::multiply_alone, 100, 150, {5, 3}},
        {"read back by the renderer", Reader::renderer, 100, 150, {0, 0}},
        {"blurred across again", Reader::blur_again, 100, 150, {0, 0}},
        {"the blur map cleared and drawn into first", Reader::blur_cleared, 100, 150, {0, 0}},
        {"the blur map freed first", Reader::blur_freed, 100, 150, {0, 0}},
        {"the map cleared while its add waits", Reader::map_cleared, 100, 150, {0, 0}},
    };
    for (const Case& c : cases)
        for (double ambient_alpha : {1.0, 0.6})
            for (ByteLanes lanes : gm::byte_lanes_here())
                for (int threads : {1, worker_pool_size()}) {
                    if (c.w * c.h > 100000 && ambient_alpha < 1) continue;   // the large map once is enough
                    SCOPED_TRACE(::testing::Message() << c.what << ", ambient at " << std::setprecision(2)
                                                      << ambient_alpha << ", lanes " << int(lanes) << ", "
                                                      << threads << " threads");
                    const ByteLanes lanes_before = byte_lanes_use(lanes);
                    const int threads_before = worker_pool_use(threads);
                    check_reader(c, ambient_alpha, random);
                    worker_pool_use(threads_before);
                    byte_lanes_use(lanes_before);
                }
}

// The rows on demand are the pass's own rows, whichever rows are asked for in whatever order.
TEST_F(RowsLater, RowsOnDemandAreTheDownPassesRows) {
    std::mt19937 random(99);
    constexpr int w = 37, h = 61;
    const std::vector<uint32_t> in = random_light_pixels(random, w, h);
    for (double resolution : {h / 2.0, h / 3.0, h / 1.0, 0.0}) {
        SCOPED_TRACE(::testing::Message() << "resolution " << resolution);
        const UniformValue uniform[] = {{resolution, resolution}};
        std::vector<uint32_t> whole(in.size()), by_rows(in.size());
        blur_pass_y(reinterpret_cast<const Uint8*>(in.data()), w, h, uniform,
                    {.pixels = reinterpret_cast<Uint8*>(whole.data())});
        const ShaderRowsOnDemand rows = blur_rows_y(reinterpret_cast<const Uint8*>(in.data()), w, h, uniform);
        for (const auto& [first, end] : std::vector<std::pair<int, int>>{{50, 61}, {0, 1}, {1, 17}, {17, 50}})
            rows(first, end, reinterpret_cast<Uint8*>(by_rows.data() + static_cast<size_t>(first) * w));
        EXPECT_EQ(by_rows, whole);
    }
}

}  // namespace
}  // namespace gm::testing
