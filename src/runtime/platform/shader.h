#pragma once
// Shaders: programs that the texels of a drawn surface pass through on their way to the target.
// The software renderer has no programmable stage, so a shader here is a pass on the CPU over
// the surface's texels, given its uniforms; what it writes is then drawn like the surface
// itself, with the colour, alpha and blend in force. Shaders act on surfaces only.

#include <SDL.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "runtime/real.h"

namespace gm {

// A uniform's floats; unset ones are 0.
struct UniformValue {
    double x = 0, y = 0;
};

// Where a pass writes its rows: into `pixels` (width × 4 bytes a row), or, when `band` is given,
// each band of rows [first, end) into the place band(context, first, end) gives (its rows one
// after another), handed on by done(context, first, end) once written, on the thread that wrote
// them. Bands may be written on several threads at once.
struct ShaderRows {
    Uint8* pixels = nullptr;
    Uint8* (*band)(void* context, int first, int end) = nullptr;
    void (*done)(void* context, int first, int end) = nullptr;
    void* context = nullptr;
    // Given to a pass that reads each row for its own alone (shader_define): it calls it on the
    // band's thread before it reads input rows [first, end), which are then ready.
    void (*reading)(int first, int end) = nullptr;

    Uint8* rows(int first, int end, int width) const {
        return band ? band(context, first, end) : pixels + static_cast<size_t>(first) * width * 4;
    }
    void written(int first, int end) const {
        if (done) done(context, first, end);
    }
    void read(int first, int end) const {
        if (reading) reading(first, end);
    }
};

// Reads width × height texels (four bytes each, alpha last) and writes as many.
using ShaderPass = void (*)(const Uint8* in, int width, int height, std::span<const UniformValue> uniforms,
                            const ShaderRows& out);

// A pass's output rows on demand: writes output rows [first, end) alone into `out` (width × 4
// bytes a row, one after another) on the calling thread; rows apart may be asked for on several
// threads at once. It reads its input for as long as it is used.
using ShaderRowsOnDemand = std::function<void(int first, int end, Uint8* out)>;
// The same pass as such, for its input and uniforms; what it gives holds until it is next called.
using ShaderRowsPass = ShaderRowsOnDemand (*)(const Uint8* in, int width, int height,
                                              std::span<const UniformValue> uniforms);

// The data file's shader under its index, with the names of its uniforms in order. `rows_alone`:
// each output row reads its own input row alone, and the pass tells ShaderRows::read before it does.
// `by_rows`: the same pass giving its rows on demand, for output added onto a clear to be worked out
// only once something reads it (add_rows_later in added_rect.h).
void shader_define(int shader, std::string name, std::vector<std::string> uniform_names, ShaderPass pass,
                   bool rows_alone = false, ShaderRowsPass by_rows = nullptr);
// The handle of the shader's uniform; -1 for no such shader or uniform.
int shader_get_uniform(int shader, const std::string& name);
// Surfaces drawn from now on go through the shader; an unknown one is a console line, no change.
void shader_set(int shader);
void shader_reset();
int shader_current();   // -1 for none
// A two-float uniform; a handle that names none is a console line.
void shader_set_uniform_f(int uniform, real x, real y);

// For drawing surfaces: the texture to draw in place of a width × height target texture, its
// texels passed through the shader in force; the texture itself while none is set.
SDL_Texture* shader_texels(SDL_Texture* texture, int width, int height);
// The texels last passed into the texture shader_texels returned (width × height, four bytes
// each as ARGB8888), while it is that texture; null for any other texture.
const Uint8* shader_output_pixels(SDL_Texture* texture);
// For the software renderer: when drawing the texture through the shader in force as `quad`
// (in target pixels) is an untinted, unscaled copy of the whole texture added onto the current
// render target that the CPU adds (added_rect.h), and the texture's texels are at hand without
// reading it back, the pass's rows are added onto the target's held pixels as they are written,
// band by band, with the bytes the add of its output gives. True then; false, nothing done,
// otherwise.
bool shader_added_on_cpu(SDL_Texture* texture, int width, int height, const SDL_Vertex (&quad)[4]);
// Releases the scratch texture (before the renderer goes).
void shader_release();

}  // namespace gm
