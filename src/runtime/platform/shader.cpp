#include "runtime/platform/shader.h"

#include <algorithm>
#include <map>

#include "runtime/console.h"
#include "runtime/platform/added_rect.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/overlay_picture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/vertex_shapes.h"

namespace gm {

namespace {

// A uniform's handle is its shader's index times this, plus its place among the shader's.
constexpr int uniforms_per_shader = 16;

struct Shader {
    std::string name;
    std::vector<std::string> uniform_names;
    std::vector<UniformValue> uniforms;
    ShaderPass pass = nullptr;
    bool rows_alone = false;
    ShaderRowsPass by_rows = nullptr;
};

struct Scratch {
    SDL_Texture* texture = nullptr;   // the shader's output, drawn in place of the surface
    int width = 0, height = 0;
    std::vector<Uint8> in, out;
    const Uint8* output = nullptr;    // the texels last written: the texture's own or `out`
};

std::map<int, Shader> shaders;
int current = -1;
Scratch scratch;

bool ensure_scratch(SDL_Renderer* renderer, int width, int height) {
    if (scratch.texture && scratch.width == width && scratch.height == height) return true;
    shader_release();
    scratch.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    scratch.width = width;
    scratch.height = height;
    return scratch.texture != nullptr;
}

// The texture's texels as the pass reads them: kept from their last write-back, or read back.
const Uint8* texels_in(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height) {
    if (const HeldPixels kept = held_target_kept_pixels(texture);
        kept.pixels && kept.width == width && kept.height == height)
        return reinterpret_cast<const Uint8*>(kept.pixels);
    target_settle();   // held pixels and the frame's waiting clear land before the texels are read
    scratch.in.resize(static_cast<size_t>(width) * height * 4);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, scratch.in.data(), width * 4);
    SDL_SetRenderTarget(renderer, previous);
    held_target_keep_when_written(texture);
    return scratch.in.data();
}

}  // namespace

void shader_define(int shader, std::string name, std::vector<std::string> uniform_names, ShaderPass pass,
                   bool rows_alone, ShaderRowsPass by_rows) {
    uniform_names.resize(std::min<size_t>(uniform_names.size(), uniforms_per_shader));
    std::vector<UniformValue> values(uniform_names.size());
    shaders[shader] = {std::move(name), std::move(uniform_names), std::move(values), pass, rows_alone, by_rows};
}

int shader_get_uniform(int shader, const std::string& name) {
    auto it = shaders.find(shader);
    if (it == shaders.end()) return -1;
    const auto& names = it->second.uniform_names;
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : shader * uniforms_per_shader + static_cast<int>(at - names.begin());
}

void shader_set(int shader) {
    if (!shaders.contains(shader)) {
        console_printf("shader_set: there is no shader %d\n", shader);
        return;
    }
    current = shader;
}

void shader_reset() { current = -1; }

int shader_current() { return current; }

void shader_set_uniform_f(int uniform, real x, real y) {
    auto it = uniform < 0 ? shaders.end() : shaders.find(uniform / uniforms_per_shader);
    const size_t slot = static_cast<size_t>(uniform % uniforms_per_shader);
    if (it == shaders.end() || slot >= it->second.uniforms.size()) {
        console_printf("shader_set_uniform_f: no uniform has the handle %d\n", uniform);
        return;
    }
    it->second.uniforms[slot] = {x.value(), y.value()};
}

SDL_Texture* shader_texels(SDL_Texture* texture, int width, int height) {
    auto it = shaders.find(current);
    SDL_Renderer* renderer = sdl_context().renderer;
    if (it == shaders.end() || !renderer || !ensure_scratch(renderer, width, height)) return texture;
    const Uint8* in = texels_in(renderer, texture, width, height);
    // The software renderer's texture is its pixels in memory: the pass writes them in place, so
    // that a draw on the CPU reads them without their being copied in first.
    void* locked = nullptr;
    int pitch = 0;
    if (sdl_context().software && SDL_LockTexture(scratch.texture, nullptr, &locked, &pitch) == 0) {
        if (pitch == width * 4) {
            Uint8* out = static_cast<Uint8*>(locked);
            it->second.pass(in, width, height, it->second.uniforms, {.pixels = out});
            SDL_UnlockTexture(scratch.texture);
            scratch.output = out;
            return scratch.texture;
        }
        SDL_UnlockTexture(scratch.texture);
    }
    scratch.out.resize(static_cast<size_t>(width) * height * 4);
    it->second.pass(in, width, height, it->second.uniforms, {.pixels = scratch.out.data()});
    SDL_UpdateTexture(scratch.texture, nullptr, scratch.out.data(), width * 4);
    scratch.output = scratch.out.data();
    return scratch.texture;
}

bool shader_added_on_cpu(SDL_Texture* texture, int width, int height, const SDL_Vertex (&quad)[4]) {
    auto it = shaders.find(current);
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Rect to;
    if (it == shaders.end() || !renderer || !sdl_context().software || overlay_recording() ||
        blend_current_sdl_mode() != SDL_BLENDMODE_ADD || !target_current().texture ||
        !untinted_whole_texture_copy(quad, width, height, to) || !ensure_scratch(renderer, width, height))
        return false;
    // Texels read back would first have the target's held pixels written back: only those kept are
    // taken. Holding the target may write back another texture held and keep that one in their
    // place, so it is held first and they are looked for again.
    // A pass reading each row alone may take what is owed to the texels and land it as it reads.
    const bool rows_alone = it->second.rows_alone;
    const auto kept_texels = [&]() -> const Uint8* {
        const HeldPixels kept = held_target_kept_pixels(texture, rows_alone);
        return kept.pixels && kept.width == width && kept.height == height
                   ? reinterpret_cast<const Uint8*>(kept.pixels) : nullptr;
    };
    const Uint8* in = kept_texels();
    if (!in) return false;
    held_target_pixels(SDL_Rect{0, 0, 0, 0});
    if (kept_texels() != in) return false;
    // Output added onto a clear is worked out only once something reads it: a light map's blur down
    // then goes on the workers while the view it is multiplied over is read back.
    if (const ShaderRowsPass by_rows = it->second.by_rows;
        by_rows && add_rows_later(to, texture, [&] { return by_rows(in, width, height, it->second.uniforms); }))
        return true;
    return add_written_rows_on_cpu(to, [&](const ShaderRows& rows) {
        // Adds still owed to the texels land band by band just before the pass reads them, on the
        // thread that reads them: taken here, once nothing else can touch them before the pass.
        const bool landing = rows_alone && take_owed_adds(texture, reinterpret_cast<const uint32_t*>(in));
        if (!landing) held_target_kept_pixels(texture);   // whatever else is owed lands now
        ShaderRows with = rows;
        if (landing) with.reading = land_taken_rows;
        it->second.pass(in, width, height, it->second.uniforms, with);
        if (landing) land_taken_rest();
    });
}

const Uint8* shader_output_pixels(SDL_Texture* texture) {
    return texture && texture == scratch.texture ? scratch.output : nullptr;
}

void shader_release() {
    if (scratch.texture) SDL_DestroyTexture(scratch.texture);
    scratch = {};
}

}  // namespace gm
