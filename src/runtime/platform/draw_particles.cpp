#include "runtime/platform/draw_particles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "runtime/particles.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/overlay_picture.h"
#include "runtime/platform/particle_composite.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"

namespace gm {

namespace {

constexpr int shape_size = particle_mask_size;   // a shape's texture, drawn at this many pixels at size 1

// Coverage 0..1 of a shape at (u, v), each -1..1 from the centre.
using Coverage = double (*)(double u, double v);

double clamp01(double a) { return std::clamp(a, 0.0, 1.0); }
double edge(double distance, double radius) { return clamp01((radius - distance) * shape_size / 2); }
double radius_of(double u, double v) { return std::hypot(u, v); }
// A cheap fixed noise, so cloud-like shapes are ragged.
double noise(double u, double v) {
    return 0.5 + 0.25 * std::sin(u * 9.1 + v * 3.7) + 0.25 * std::sin(v * 11.3 - u * 5.9);
}
double star_radius(double u, double v, int points, double inner) {
    const double a = std::atan2(v, u) * points / 2;
    return inner + (1 - inner) * std::pow(std::abs(std::cos(a)), 3);
}

const std::array<Coverage, pt_shape_count> shapes = {
    [](double u, double v) { return std::abs(u) < 0.04 && std::abs(v) < 0.04 ? 1.0 : 0.0; },   // pixel
    [](double u, double v) { return edge(radius_of(u, v), 1); },                                // disk
    [](double u, double v) { return std::max(std::abs(u), std::abs(v)) <= 1 ? 1.0 : 0.0; },     // square
    [](double, double v) { return std::abs(v) < 0.06 ? 1.0 : 0.0; },                         // line
    [](double u, double v) { return edge(radius_of(u, v), star_radius(u, v, 5, 0.4)); },        // star
    [](double u, double v) { return edge(std::abs(radius_of(u, v) - 0.92), 0.06); },            // circle
    [](double u, double v) { return clamp01(1 - std::abs(radius_of(u, v) - 0.7) * 3.5); },      // ring
    [](double u, double v) { return std::pow(clamp01(1 - radius_of(u, v)), 2.4); },             // sphere
    [](double u, double v) {                                                                    // flare
        const double r = radius_of(u, v);
        return clamp01(std::pow(clamp01(1 - r), 3) + clamp01(1 - std::min(std::abs(u), std::abs(v)) * 12) * (1 - r));
    },
    [](double u, double v) { return std::pow(clamp01(1 - radius_of(u, v) / star_radius(u, v, 4, 0.15)), 2); },   // spark
    [](double u, double v) { return clamp01((1 - radius_of(u, v)) * 1.6 * noise(u, v)); },      // explosion
    [](double u, double v) { return clamp01((1 - radius_of(u, v)) * noise(u * 0.7, v * 0.7)); },   // cloud
    [](double u, double v) { return clamp01((1 - radius_of(u, v)) * 0.6 * noise(u * 0.5, v * 0.5)); },   // smoke
    [](double u, double v) {                                                                    // snow
        const double a = std::atan2(v, u), r = radius_of(u, v);
        const double arm = std::abs(std::sin(a * 3)) * r;
        return r < 1 && arm < 0.08 ? 1.0 : edge(r, 0.2);
    },
};

std::array<SDL_Texture*, pt_shape_count> textures{};
std::array<std::vector<uint8_t>, pt_shape_count> masks;
bool on_cpu = true;

// The shape's coverage, 0..255, one byte per pixel of its texture.
const std::vector<uint8_t>& shape_mask(int shape) {
    std::vector<uint8_t>& mask = masks[shape];
    if (!mask.empty()) return mask;
    mask.resize(shape_size * shape_size);
    for (int y = 0; y < shape_size; ++y)
        for (int x = 0; x < shape_size; ++x) {
            const double u = (x + 0.5) / shape_size * 2 - 1, v = (y + 0.5) / shape_size * 2 - 1;
            mask[y * shape_size + x] = static_cast<uint8_t>(std::lround(clamp01(shapes[shape](u, v)) * 255));
        }
    return mask;
}

SDL_Texture* shape_texture(int shape) {
    if (textures[shape]) return textures[shape];
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer) return nullptr;
    const std::vector<uint8_t>& mask = shape_mask(shape);
    std::vector<uint32_t> argb(mask.size());
    for (size_t i = 0; i < mask.size(); ++i) argb[i] = uint32_t{mask[i]} << 24 | 0xFFFFFF;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       shape_size, shape_size);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, argb.data(), shape_size * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures[shape] = t;
    return t;
}

// The blend SDL's software renderer would use when the particles may be combined on the CPU
// instead: additive or normal, drawn now (not kept for a picture). SDL_BLENDMODE_INVALID
// when they may not.
SDL_BlendMode cpu_blend() {
    if (!on_cpu || !sdl_context().software || overlay_recording()) return SDL_BLENDMODE_INVALID;
    const SDL_BlendMode mode = blend_current_sdl_mode();
    return mode == SDL_BLENDMODE_ADD || mode == SDL_BLENDMODE_BLEND ? mode : SDL_BLENDMODE_INVALID;
}

// The quad (corners top left, top right, bottom right, bottom left, in target pixels) as
// SDL's software renderer takes it: an upright, unflipped rectangle of one colour is copied
// as a rectangle of its truncated position and size, when it meets the target at all.
bool as_rectangle(const SDL_Vertex* q, const DrawTarget& target, ParticleRect& out) {
    const SDL_FPoint &tl = q[0].position, &tr = q[1].position, &br = q[2].position, &bl = q[3].position;
    const bool upright = tl.x < br.x && tl.y < br.y && tr.y == tl.y && tr.x == br.x && bl.x == tl.x && bl.y == br.y;
    if (!upright) return false;
    const SDL_FRect d{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    const SDL_FRect viewport{0, 0, static_cast<float>(target.width), static_cast<float>(target.height)};
    out = {0, 0, 0, 0, q[0].color};
    if (SDL_HasIntersectionF(&d, &viewport))
        out = {static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h), q[0].color};
    return true;
}

// Quads of consecutive particles that share shape and blend go in one batch.
struct Batch {
    int shape = -1;
    bool additive = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void flush() {
        if (vertices.empty()) return;
        const BlendFactors before = blend_current();
        if (additive) gpu_set_blendmode(bm_add);
        if (SDL_Texture* t = shape_texture(shape)) {
            const SDL_BlendMode mode = cpu_blend();
            if (mode == SDL_BLENDMODE_INVALID) raster_triangles(t, vertices, indices);
            else draw_in_runs(t, mode == SDL_BLENDMODE_ADD);
        }
        if (additive) gpu_set_blendmode_ext(before.src, before.dest);
        vertices.clear();
        indices.clear();
    }

    // In order, runs of particles the CPU combines as SDL would and runs SDL draws itself.
    void draw_in_runs(SDL_Texture* t, bool add) {
        const DrawTarget& target = target_current();
        for (SDL_Vertex& v : vertices)
            target.transform.apply(v.position.x, v.position.y, v.position.x, v.position.y);
        const auto by_cpu = [&](int quad, ParticleRect& r) {
            return as_rectangle(&vertices[static_cast<size_t>(quad) * 4], target, r) &&
                   composite_matches_sdl(r.colour, add);
        };
        static std::vector<ParticleRect> rects;
        const int quads = static_cast<int>(vertices.size() / 4);
        for (int first = 0, end = 0; first < quads; first = end) {
            ParticleRect r;
            const bool cpu = by_cpu(first, r);
            rects.clear();
            for (end = first; end < quads && by_cpu(end, r) == cpu; ++end) rects.push_back(r);
            if (cpu && composite_particles(shape_mask(shape).data(), rects, add)) continue;
            const std::span<SDL_Vertex> run(&vertices[static_cast<size_t>(first) * 4], rects.size() * 4);
            raster_triangles(t, run, std::span<const int>(indices).first(rects.size() * 6), false,
                             Placement::target_pixels);
        }
    }

    void add(const ParticleView& p) {
        if (p.shape != shape || p.additive != additive) {
            flush();
            shape = p.shape;
            additive = p.additive;
        }
        const double half_w = shape_size / 2.0 * p.xscale, half_h = shape_size / 2.0 * p.yscale;
        // Most particles are upright: their cosine and sine are exactly 1 and 0.
        const double rad = p.angle * std::numbers::pi / 180;
        const double c = p.angle == 0 ? 1 : std::cos(rad), s = p.angle == 0 ? 0 : std::sin(rad);
        const SDL_Color colour = sdl_colour(p.colour, p.alpha);
        const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const int first = static_cast<int>(vertices.size());
        for (const auto& k : corners) {
            const double lx = k[0] * half_w, ly = k[1] * half_h;
            // Counter-clockwise on screen, as y grows downwards.
            const float px = static_cast<float>(p.x + lx * c + ly * s);
            const float py = static_cast<float>(p.y - lx * s + ly * c);
            vertices.push_back({{px, py}, colour, {static_cast<float>((k[0] + 1) / 2), static_cast<float>((k[1] + 1) / 2)}});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    }
};

}  // namespace

void draw_particle_system(int ps) {
    static std::vector<ParticleView> particles;
    part_system_particles(ps, particles);
    static Batch batch;   // kept, so that its room for vertices is not made again for each system
    for (const ParticleView& p : particles) batch.add(p);
    batch.flush();
}

void particle_drawing_on_cpu(bool on) { on_cpu = on; }

void particle_textures_release() {
    composite_release();
    for (SDL_Texture*& t : textures) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
}

}  // namespace gm
