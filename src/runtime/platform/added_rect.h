#pragma once
// Rectangles of texels added onto the bound target on the CPU, exactly as SDL's software
// renderer adds them: each texel tinted and its colour scaled by its alpha with SDL's truncating
// integer steps, then added with saturation, the target's alpha kept. SDL adds through its
// generic per-pixel blitter; light maps add whole views a frame, so this does it in vector lanes.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "runtime/platform/shader.h"
#include "runtime/platform/texture_texels.h"

namespace gm {

// Adds w × h texels (ARGB8888, `from_pitch` pixels a row) tinted by `tint` onto ARGB8888 target
// pixels (`to_pitch` a row), their alpha kept; onto `ground` in place of every target pixel
// when given (a clear not yet filled in). In the lanes byte_lanes() gives.
void add_texels(const uint32_t* from, int from_pitch, uint32_t* to, int to_pitch, int w, int h, SDL_Color tint,
                std::optional<uint32_t> ground = std::nullopt);

// For the software renderer: when the texture adds (its blend is additive) an unscaled
// rectangle of it onto the current render target and its texels can be had (a render target, read
// back, or the shader's output), adds it into the target's pixels held on the CPU (held_target.h)
// and returns true; false, drawing nothing, otherwise. `to` may reach past the target; what lies
// outside is not drawn.
bool add_rect_on_cpu(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint);

// For the software renderer: adds rows of ARGB8888 texels, to.w × to.h, untinted onto the current
// render target's held pixels at `to`, band by band as `write` writes them into the places it is
// handed, with the bytes add_rect_on_cpu gives when a texture holding them is added. False,
// nothing written, when the target is not one it adds onto.
bool add_written_rows_on_cpu(const SDL_Rect& to, const std::function<void(const ShaderRows&)>& write);

// For the software renderer: as add_written_rows_on_cpu, for rows written by a pass on demand that
// `rows()` gives (called once earlier such rows are settled) from the kept pixels of `reading`, when
// the area is still a clear: the rows are not worked out now but when something reads them. Adds
// of the target's texels waiting on another target (add_rect_on_cpu, land_waiting_adds_with) have
// them worked out on the worker threads while that target's pixels are read back for them;
// anything else touching the target's pixels, or `reading`'s changing, first has them all worked
// out. False, nothing done, when the target is not one it adds onto or the area is not a clear.
bool add_rows_later(const SDL_Rect& to, SDL_Texture* reading, const std::function<ShaderRowsOnDemand()>& rows);
// Whether the texture's kept pixels still owe rows of such a pass: a draw landing with the waiting
// adds reads them as they are (owed_texel_rows), left owed.
bool rows_owed_by(SDL_Texture* texture);
// The rows of `area` of such a texture's kept pixels, left owed; false when none are owed.
bool owed_texel_rows(SDL_Texture* texture, int texture_width, const SDL_Rect& area, TexelRows& out);

// Whether adds (add_rect_on_cpu) wait to land on the held target.
bool adds_waiting();
// For a pass about to read a texture's kept pixels whole, `pixels`, that reads each row of them
// for its own row alone (a blur across): when adds are owed to them (their target was let go with
// them waiting), they are the caller's: it calls land_taken_rows(first, end) before it reads rows
// [first, end), on any thread, rows apart, and land_taken_rest() once done. False otherwise.
bool take_owed_adds(SDL_Texture* texture, const uint32_t* pixels);
void land_taken_rows(int first, int end);
void land_taken_rest();
// Adds onto the current target still waiting to land (add_rect_on_cpu) land together with a draw
// over `area`, inside the target, that reads only the pixels it writes: then(row, y) draws row y
// of the area (its first pixel at `row`) just after that row's adds, while the row is still in
// the cache. Rows may be drawn on several threads at once. False, nothing landed or drawn, when
// no adds wait there or the area is not inside the target. `source`: the texture the draw reads.
bool land_waiting_adds_with(const SDL_Rect& area, const std::function<void(uint32_t* row, int y)>& then,
                            SDL_Texture* source = nullptr);

}  // namespace gm
