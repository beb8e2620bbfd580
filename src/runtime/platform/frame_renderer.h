#pragma once
// The renderer the world's frame calls: the room is drawn into the application surface
// through view 0, the surface is scaled onto the window with bars, the GUI layer is drawn
// over it, and the frame is shown.

#include <cstdint>
#include <vector>

#include "runtime/renderer.h"

namespace gm {

struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;   // 0xRRGGBBAA, rows top to bottom
};

class FrameRenderer : public Renderer {
public:
    void begin_frame(const FrameInfo& frame) override;
    void draw_instance(const Instance& inst) override;
    void draw_tilemap(const Tilemap& tilemap) override;
    void draw_particles(int ps) override;
    void begin_gui() override;
    void end_frame() override;
    void run_restarted() override;

    // The next end_frame keeps a copy of the window's pixels before showing them.
    void capture_next_frame() { capture_wanted_ = true; }
    const Capture& last_capture() const { return capture_; }
    // Off: frames are drawn but not shown (steps that real time has already passed).
    void show_frames(bool show) { show_ = show; }
    int frames_shown() const { return frames_shown_; }
    // Seconds the last shown frame spent in SDL_RenderPresent: the renderer's queued draws are
    // carried out there and the window updated, waiting as the display makes it.
    double last_present_seconds() const { return present_seconds_; }

private:
    void compose_application();
    bool in_gui_ = false;
    bool leaving_room_ = false;
    bool capture_wanted_ = false;
    bool show_ = true;
    Capture capture_;
    int frames_shown_ = 0;
    double present_seconds_ = 0;
};

// The application surface covers the window one pixel for one, in the window's format: a frame
// whose view the CPU holds is then copied onto the window from the held pixels, not written back
// into the view first.
bool view_fits_window();

// The window's pixels now (what end_frame would show).
Capture capture_window();

}  // namespace gm
