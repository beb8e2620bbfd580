#pragma once
// A target's pixels held on the CPU across a run of draws that the renderer cannot blend:
// read back once at the run's first draw, combined in place by each, written back once when
// anything else draws into or reads any target. Pixels are ARGB8888; a target without alpha
// is held with its alpha at 255, as reading it back gives it.

#include <SDL.h>

#include <cstdint>

namespace gm {

struct HeldPixels {
    uint32_t* pixels = nullptr;   // null: the target could not be read back
    int width = 0;                // the pitch too
    int height = 0;
    bool alpha = true;            // false: the target keeps no alpha
};

// The current target's pixels, read back now unless it is the one already held (another
// one is written back first). `changed` grows the area to write back.
HeldPixels held_target_pixels();
void held_target_changed(const SDL_Rect& area);
// Work that waits on the held pixels (a run of like draws) is finished before they are
// written back or read; one hook, set by the CPU composite.
void held_target_set_finisher(void (*finish)());
// Writes the held pixels back and lets them go; nothing when none are held.
void held_target_write_back();
// The texture is going: its held pixels, if any, are dropped unwritten.
void held_target_forget(SDL_Texture* texture);
void held_target_release();   // before the renderer goes: held pixels are dropped

}  // namespace gm
