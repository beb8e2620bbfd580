#pragma once
// A target's pixels held on the CPU across a run of draws that the renderer cannot blend, or
// that the CPU draws as the renderer would: read back as the run's draws first need them,
// combined in place by each, let go once when the renderer draws anything, or the CPU another
// target. Every use of a texture's pixels by the renderer goes through target_bind (drawing
// into it), held_target_settle (drawing from it or reading it) or target_settle (everything). Pixels are ARGB8888; a target without alpha is held with its alpha at 255, as
// reading it back gives it.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace gm {

// Pixels are read back and written again by tiles of this many pixels square.
inline constexpr int held_tile = 32;

struct HeldPixels {
    uint32_t* pixels = nullptr;   // null: the target could not be read back
    int width = 0;                // the pitch too
    int height = 0;
    bool alpha = true;            // false: the target keeps no alpha
};

// The current target's pixels, read back now unless it is the one already held (another
// one is written back first). `changed` grows the area to write back.
HeldPixels held_target_pixels();
// The same, with only the pixels of `area` (and those read before) sure to be read back:
// draws that touch a small part of the target read no more than that.
HeldPixels held_target_pixels(const SDL_Rect& area);
// The same for a draw that writes every pixel of `area` from what lay there: when all of them
// are still those of a clear (none read yet, the area on whole tiles), they are not filled in and
// `clear` is that pixel, for the draw to take in their place; otherwise `clear` is empty.
HeldPixels held_target_pixels_to_overwrite(const SDL_Rect& area, std::optional<uint32_t>& clear);
// The current target held whole with `pixels` as its pixels: read back from it by the caller (a
// row of `width` after another, in the target's own format) since anything last changed it, while
// the held copy was busy with another target. The buffer is taken in exchange for the held copy's,
// so nothing is read again or copied. Empty, holding the target with nothing read, when it is not
// a texture of 32-bit pixels or the buffer is short.
HeldPixels held_target_pixels_taken(std::vector<uint32_t>& pixels);
// The current target held for a draw that writes every one of its pixels at once (a floor of
// tiles over the whole view): none is read back, and all of them go back as changed.
HeldPixels held_target_pixels_written_whole();
// Whether the CPU's draws into the texture, the last time it was held, changed half of its
// pixels or more (counted by tiles; tiles written whole, held_target_pixels_written_whole, do not
// count): a frame like that is worth holding from its first draw, one that draws little on the CPU
// is not.
bool held_target_drawn_most_last(SDL_Texture* texture);
// Whether the current target is the one held now: a draw the CPU can do as well as the renderer
// then spares writing the held pixels back, and one that is not held is left to the renderer
// rather than read back for it.
bool held_target_holds_current();
// `drawn` false: tiles of a layer written in, which held_target_drawn_most_last does not count.
void held_target_changed(const SDL_Rect& area, bool drawn = true);
// The renderer has just cleared the current target, every pixel, to `colour`: a texture of
// 32-bit pixels is held from now on with its pixels known, so draws on the CPU that follow
// read none of them back.
void held_target_cleared(SDL_Color colour);
// In place of the renderer's clearing the current target and held_target_cleared: the target is
// held as cleared, and the renderer clears it only when the pixels going back do not cover it
// all. False, holding nothing, for a target held no other way than through a conversion.
bool held_target_clear_later(SDL_Color colour);
// A user whose draws leave work waiting on the held pixels (a run of like draws) names its
// finisher before it takes them; one whose draws land at once names none (null). Waiting
// work is finished before another user draws, and before the pixels are written back or
// read, so that every draw lands in its order. A finisher does nothing when nothing waits.
void held_target_set_finisher(void (*finish)());
// Lets the held pixels go; nothing when none are held. Those of a texture that readers on the
// CPU read whole (held_target_keep_when_written) are kept and owed to it, written only when
// the renderer is to read it or draw into it; any other target's are written back now.
void held_target_write_back();
// The renderer is about to read the texture (a draw from it, a read of its pixels; null: the
// window): whatever the CPU holds or owes of it is written into it first. The renderer is left
// pointed where it was.
void held_target_settle(SDL_Texture* texture);
// Every texture is given what the CPU holds or owes of it.
void held_target_settle_all();
// For a frame composed onto the window one pixel for one, the renderer's target: the held
// texture's pixels copied into the window's `to` (`pitch` bytes a row; the texture's size and own
// format) as the renderer's copy of it without blending writes them, a texture without alpha with
// its top byte zero: those the CPU holds from the held copy, the rest by the renderer from the
// texture. The held pixels are then owed to the texture, not written into it: the frame's clear
// that follows drops them unwritten. False, copying nothing and the renderer left pointed where
// it was, when the texture is not the one held, is not held in its own format, or the CPU
// holds too little of it for this to cost less than writing back what it changed.
bool held_target_copy_out(SDL_Texture* texture, uint32_t* to, int pitch);
// Whether held_target_copy_out would copy the texture out now (its waiting work finished first):
// asked before the renderer is pointed at the window, which most frames would do for nothing.
bool held_target_copies_out(SDL_Texture* texture);

// A texture's pixels as the held copy has them, for a draw on the CPU that reads that texture
// whole: when it is the one held, its waiting work is finished, the pixels not yet read are read
// (unless a clear made them known) and the held pixels are let go as a texture readers on the
// CPU want (kept, owed to the texture); when they are kept, those. This spares writing back what
// only the CPU reads, and reading back what was just written.
struct HeldSource {
    const uint32_t* pixels = nullptr;   // null: the texture is not the one held
    int width = 0;                      // the pitch too
    int height = 0;
    // Tiles, `columns` to a row: those marked hold their pixels, the others (never read, a
    // clear known) are all `known_pixel`.
    const uint8_t* read = nullptr;
    int columns = 0;
    uint32_t known_pixel = 0;
    // In a buffer of their own (kept for the texture): holding another target leaves them be.
    bool kept = false;
};
HeldSource held_target_source(SDL_Texture* texture);

// For a user that works out every pixel under an area at once (a run of like draws, as it
// ends): as held_target_pixels(area) for the target held now, but the tiles of a target whose
// pixels a clear made known, not yet read, are handed over unfilled, marked in `unfilled`:
// the user writes each of them whole, `known_pixel` wherever it draws nothing. That spares
// filling them first only to write them again.
struct HeldClaim {
    HeldPixels held;                     // null pixels: nothing held, or it could not be read
    const uint8_t* unfilled = nullptr;   // by tile, `columns` to a row; null: none unfilled
    int columns = 0;
    uint32_t known_pixel = 0;
    SDL_Rect tiles{};                    // the pixels of the tiles under the area
};
HeldClaim held_target_claim(const SDL_Rect& area);
// Readers on the CPU that read a texture back whole ask for it here: when its held pixels are
// next let go, every one of them is kept (in a buffer of its own) until something draws into
// it, and written into the texture only when the renderer needs them.
void held_target_keep_when_written(SDL_Texture* texture);
// A target that a draw over all of it on the CPU takes up again (the view under its darkness): its
// held pixels, let go with only some of them read, are kept and owed to it as well (never handed
// out whole), so that those the CPU drew are neither written back nor read again when it is.
void held_target_keep_in_part(SDL_Texture* texture);
// The texture's pixels as kept, each as reading it back gives it; no pixels when none are kept.
// `leave_owed`: work owed to them is left for the caller to take (held_target_take_owed) or have
// done (this again, without it) before it reads them.
HeldPixels held_target_kept_pixels(SDL_Texture* texture, bool leave_owed = false);
// Something other than the held copy draws into the texture (through the renderer): what it is
// owed is written first, and what was kept of it is stale.
void held_target_drawn_into(SDL_Texture* texture);
// A reader that keeps pixels of its own (textures read back whole) is told here of every texture
// whose pixels it must drop: drawn into, cleared or going; null for all of them, as the renderer
// goes.
void held_target_tell_stale(void (*told)(SDL_Texture* texture));
// Called by a finisher as the held pixels are let go (held_target_write_back), in place of doing
// its work, once it has claimed what it will write (held_target_claim, held_target_changed): the
// work is left owed to the pixels and done by `work` just before anything else next touches them
// (reads, writes back, holds or settles them, or settles a texture to read it back), unless the
// one reader meant takes it first (held_target_take_owed). False, nothing owed, when the pixels
// are not being let go: the finisher does its work now. The work must read no kept pixels of
// another texture (held_target_keeps): only what settling a texture protects.
bool held_target_owe(void (*work)());
// The same for work that reads no pixels but the kept pixels of `reading` (a pass from another
// texture): it is done before those change or go; settling another texture leaves it owed; work
// waiting on the held target, which may read what it lands, is finished before it is dropped
// with its texture's pixels (held_target_forget).
bool held_target_owe_reading(void (*work)(), SDL_Texture* reading);
// The work waiting on the held target (its finisher's) reads the kept pixels of `texture`: it is
// finished before they change or go. Until the work is finished.
void held_target_reading(SDL_Texture* texture);
// Whether the texture's kept pixels owe `work` (left owed).
bool held_target_owes(SDL_Texture* texture, void (*work)());
// True when the texture's kept pixels owe `work`: it is the caller's to do from now on, before
// anything else reads them.
bool held_target_take_owed(SDL_Texture* texture, void (*work)());
// Whether the texture's pixels are kept (held_target_kept_pixels would give them).
bool held_target_keeps(SDL_Texture* texture);
// The texture is going, or about to be cleared whole: its held and kept pixels, if any, are
// dropped unwritten.
void held_target_forget(SDL_Texture* texture);
void held_target_release();   // before the renderer goes: held pixels are dropped

}  // namespace gm
