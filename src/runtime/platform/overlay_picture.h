#pragma once
// A group of faded draws kept as a picture and laid over the target again each frame, pixel
// for pixel as drawing them again would, for as long as the draws stay the same.
//
// It holds for draws in the normal blend of opaque pixels, each quad under one alpha, snapped
// to whole pixels and not overlapping one another: every pixel they cover is then one blend of
// a known colour under a known alpha. The picture keeps both, and laying it is two exact
// passes of the renderer's own arithmetic: the target dimmed by the alpha, then the colour
// added at that alpha. A draw of any other kind spoils the recording; such groups are drawn
// directly, every time.

#include <SDL.h>

#include <functional>
#include <vector>

#include "runtime/platform/render_target.h"

namespace gm {

class OverlayPicture {
public:
    OverlayPicture() = default;
    OverlayPicture(const OverlayPicture&) = delete;
    OverlayPicture& operator=(const OverlayPicture&) = delete;
    ~OverlayPicture();

    // Draws the group: lays the kept picture when it was recorded for the same state (the
    // numbers the draws depend on) on the same target and transform, or else runs draw,
    // recording it when the state is the one drawn the time before.
    void draw(const std::vector<double>& state, const std::function<void()>& draw);
    // Frees the kept picture (the renderer is going, or lost its textures).
    void release();

private:
    bool recorded_for(const std::vector<double>& state) const;
    void record(const std::vector<double>& state, const std::function<void()>& draw);
    void lay() const;

    std::vector<double> state_;
    std::vector<double> seen_;   // the state drawn last, recorded or not
    bool kept_ = false;
    SDL_Texture* target_ = nullptr;
    Affine transform_;
    SDL_Rect area_{};
    SDL_Texture* dim_ = nullptr;      // grey 255 - alpha, laid in the modulating blend
    SDL_Texture* colour_ = nullptr;   // colour and alpha, laid in the adding blend
};

// For the raster: while a picture records, each draw (in target pixels) is handed to it
// instead of the target. False when no recording runs.
bool overlay_recording();
void overlay_record_draw(SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count,
                         const int* indices, int index_count, bool opaque);
// For the platform: every kept picture goes before the renderer does.
void overlay_pictures_release();

}  // namespace gm
