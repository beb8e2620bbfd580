#pragma once
// What the frame asks of drawing. The world calls these in its draw phases; the platform
// layer installs its own renderer, and headless logic runs with the default, which draws
// nothing.

namespace gm {

class Instance;
struct Tilemap;

struct FrameInfo {
    int room = -1;
    int background_colour = 0;   // blue-green-red
    bool background_visible = true;
    // The room is being left at the end of this step: the frame is drawn but never shown, so
    // a room the player never stays in (a skipped title, the start room) gives no picture.
    bool leaving_room = false;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void begin_frame(const FrameInfo& frame) { (void)frame; }
    // Default drawing of an instance: its sprite at its frame, position, scale, angle,
    // blend and alpha.
    virtual void draw_instance(const Instance& inst) { (void)inst; }
    virtual void draw_tilemap(const Tilemap& tilemap) { (void)tilemap; }
    // The live particles of particle system ps.
    virtual void draw_particles(int ps) { (void)ps; }
    // The Draw GUI phase begins: drawing from now on is in GUI coordinates.
    virtual void begin_gui() {}
    virtual void end_frame() {}
    // The game starts afresh: what the old run drew into (its surfaces) goes.
    virtual void run_restarted() {}
};

// Installs r (not owned; nullptr puts back the default one that draws nothing).
void set_renderer(Renderer* r);
Renderer& renderer();

}  // namespace gm
