#pragma once
// Where drawing goes: the frame's base target (the application surface seen through the
// view, or the window for the GUI layer) and a stack of surfaces pushed on top of it.

#include <SDL.h>

namespace gm {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    void apply(double x, double y, float& ox, float& oy) const {
        ox = static_cast<float>(a * x + c * y + tx);
        oy = static_cast<float>(b * x + d * y + ty);
    }
    // This map after `first`.
    Affine after(const Affine& first) const {
        return {a * first.a + c * first.b, b * first.a + d * first.b,
                a * first.c + c * first.d, b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    // n when the map scales both axes by the same whole number n >= 1 without turning; else 0.
    int whole_zoom() const {
        const bool whole = b == 0 && c == 0 && a == d && a >= 1 && a <= 16 && a == static_cast<int>(a);
        return whole ? static_cast<int>(a) : 0;
    }
    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise on screen (y grows downward) by degrees.
    static Affine rotate(double degrees);
};

struct DrawTarget {
    SDL_Texture* texture = nullptr;   // null: the window's back buffer
    int width = 0;
    int height = 0;
    Affine transform;                 // drawing coordinates to target pixels
    int surface = -1;                 // the surface handle, -1 for the window
};

void target_set_base(const DrawTarget& target);
const DrawTarget& target_current();
void target_push(const DrawTarget& target);
bool target_pop();                    // false when only the base is left
int target_stack_depth();             // pushed surfaces
void target_clear_stack();
// Points the renderer at the current target, after target_ready, the target given what it is
// owed; false without a renderer.
bool target_bind();

// The frame's clear of its base target waits for the first draw anywhere (a target_bind or a
// target_settle), so that draws about to cover every pixel of that target can drop it.
void target_clear_base_later(SDL_Color colour);
// A clear waits and the current target is the one it is for.
bool target_clear_waits_here();
// A clear waits, for any target.
bool target_clear_waiting();
void target_drop_waiting_clear();
// The clear waiting for the current target done by the held copy instead: the target is held from
// now on as cleared, none of its pixels read back, and the renderer clears only what the pixels
// going back leave. False, the clear still waiting, when it is not for the current target or the
// target is not held so (held_target_clear_later).
bool target_hold_waiting_clear();
// Everything lands: a waiting clear, the held copy and every texture's pixels owed from it
// (before reading a surface, or drawing from or into one, outside target_bind and render_geometry).
void target_settle();
// What any draw by the renderer needs first: the held copy let go (written back, or owed to a
// texture that only readers on the CPU read) and a waiting clear done. A texture the renderer
// then reads or draws into is given what it is owed there (held_target_settle).
void target_ready();

}  // namespace gm
