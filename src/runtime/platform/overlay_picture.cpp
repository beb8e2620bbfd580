/*
 * Records a group of draws once and from then on lays two textures in their place.
 * OverlayPicture::draw decides between laying, drawing directly and recording. During a recording
 * the global `recording` is set, and overlay_record_draw collects quads that record then renders
 * to a scratch texture, reads back and splits into a dimming and a colour picture. Pictures that
 * hold textures are listed in live_pictures, so that overlay_pictures_release can free them all
 * while the renderer still exists.
 */
#include "runtime/platform/overlay_picture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "runtime/platform/blend.h"
#include "runtime/platform/raster.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/vertex_shapes.h"

namespace gm {

namespace {

// One recorded draw: its quad in target pixels (cut to the target) and its alpha.
struct Piece {
    SDL_Texture* texture;
    // The corners as they were handed in; only `rect` is cut to the target.
    SDL_Vertex quad[4];
    SDL_Rect rect;
    Uint8 alpha;
};

struct Recording {
    int width = 0, height = 0;   // the target's
    std::vector<Piece> pieces;
    bool spoiled = false;
};

// Points at a local of record, and is set only while that runs the group's draws.
Recording* recording = nullptr;
std::set<OverlayPicture*>& live_pictures() {
    static std::set<OverlayPicture*> pictures;
    return pictures;
}


// Rectangles that merely touch do not overlap: columns 0 to 9 and a neighbour starting at 10 share
// no pixel.
bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The quad as an upright rectangle of whole pixels with one colour and matching texture
// corners, cut to the target; false for any other shape.
bool upright_rect(const SDL_Vertex* v, int width, int height, SDL_Rect& rect) {
    for (int k = 0; k < 4; ++k)
        if (!whole_pixel(v[k].position.x) || !whole_pixel(v[k].position.y) || v[k].color.r != v[0].color.r ||
            v[k].color.g != v[0].color.g || v[k].color.b != v[0].color.b || v[k].color.a != v[0].color.a)
            return false;
    // Corners must run from top left, top right, bottom right to bottom left, with a width and
    // height above zero; a flipped quad is refused.
    const bool upright = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                         v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
                         v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y;
    // Only the alignment is asked for, not the direction, so a mirrored texture passes.
    const bool texture_upright = v[0].tex_coord.y == v[1].tex_coord.y && v[1].tex_coord.x == v[2].tex_coord.x &&
                                 v[2].tex_coord.y == v[3].tex_coord.y && v[3].tex_coord.x == v[0].tex_coord.x;
    if (!upright || !texture_upright) return false;
    // On a target 320 wide, a quad from 300 to 340 keeps columns 300 to 319. One wholly outside
    // ends with a zero width or height and still returns true.
    const int l = std::max(0, static_cast<int>(v[0].position.x)), t = std::max(0, static_cast<int>(v[0].position.y));
    const int r = std::min(width, static_cast<int>(v[2].position.x)), b = std::min(height, static_cast<int>(v[2].position.y));
    rect = {l, t, std::max(0, r - l), std::max(0, b - t)};
    return true;
}

SDL_Texture* static_texture(SDL_Renderer* renderer, int w, int h, const std::vector<uint32_t>& argb,
                            SDL_BlendMode mode) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(texture, mode);
    return texture;
}

}  // namespace

OverlayPicture::~OverlayPicture() { release(); }

// Leaves seen_ alone, so a group that still shows the same state is recorded again at its next
// draw.
void OverlayPicture::release() {
    if (dim_) SDL_DestroyTexture(dim_);
    if (colour_) SDL_DestroyTexture(colour_);
    dim_ = colour_ = nullptr;
    kept_ = false;
    live_pictures().erase(this);
}

// The blend mode and the whole transform must match exactly, since the picture is laid at fixed
// target pixels, and its area must still fit the target.
bool OverlayPicture::recorded_for(const std::vector<double>& state) const {
    const DrawTarget& t = target_current();
    const Affine& m = t.transform;
    return kept_ && state == state_ && blend_current_sdl_mode() == SDL_BLENDMODE_BLEND && t.texture == target_ && m.a == transform_.a && m.b == transform_.b &&
           m.c == transform_.c && m.d == transform_.d && m.tx == transform_.tx && m.ty == transform_.ty &&
           area_.x + area_.w <= t.width && area_.y + area_.h <= t.height;
}

void OverlayPicture::draw(const std::vector<double>& state, const std::function<void()>& draw) {
    SDL_Renderer* renderer = sdl_context().renderer;
    // Inside another picture's recording the draws simply run, and so become part of the outer
    // one.
    if (!renderer || recording) {
        draw();
        return;
    }
    if (recorded_for(state)) {
        lay();
        return;
    }
    // Draws that change every frame (a counter rolling) would be recorded anew each time, which
    // costs more than drawing them: a group is recorded once it shows what it showed the frame before.
    if (state != seen_) {
        seen_ = state;
        draw();
        return;
    }
    // A state first seen in one call is drawn directly, recorded and laid in the second, and only
    // laid from the third on.
    record(state, draw);
    // When nothing was kept, record has already drawn the group itself, or there was nothing to
    // show.
    if (kept_) lay();
}

// May run draw twice: the recording run puts nothing on the target, so whenever no picture can be
// made the group is drawn again directly. The callback must therefore give the same draws each
// time.
void OverlayPicture::record(const std::vector<double>& state, const std::function<void()>& draw) {
    release();
    const DrawTarget target = target_current();
    Recording rec;
    rec.width = target.width;
    rec.height = target.height;
    recording = &rec;
    draw();
    // Must be cleared before any fallback draw, which would otherwise be recorded too, and before
    // `rec` goes out of scope.
    recording = nullptr;
    if (rec.spoiled) {
        draw();   // as it always was
        return;
    }
    if (rec.pieces.empty()) return;

    SDL_Rect area = rec.pieces.front().rect;
    for (const Piece& p : rec.pieces) SDL_UnionRect(&area, &p.rect, &area);
    SDL_Renderer* renderer = sdl_context().renderer;
    // The draws alone on a clear picture, at full alpha: their colours, pixel for pixel.
    SDL_Texture* scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (!scratch) {
        draw();
        return;
    }
    SDL_SetRenderTarget(renderer, scratch);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    for (Piece& p : rec.pieces) {
        for (SDL_Vertex& v : p.quad) {
            v.position.x -= static_cast<float>(area.x);
            v.position.y -= static_cast<float>(area.y);
            // With full vertex alpha and no blending, the scratch alpha is the texture's own,
            // which tells drawn pixels from untouched ones further down.
            v.color.a = 255;
        }
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
        render_geometry(renderer, p.texture, p.quad, 4, indices, 6);
    }
    std::vector<uint32_t> colour(static_cast<size_t>(area.w) * area.h);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, colour.data(), area.w * 4);
    SDL_SetRenderTarget(renderer, target.texture);
    SDL_DestroyTexture(scratch);

    // Each covered pixel takes its draw's alpha; the dimming picture is white elsewhere.
    std::vector<uint32_t> dim(colour.size(), 0xFFFFFFFF);
    std::vector<uint32_t> placed(colour.size(), 0);
    for (const Piece& p : rec.pieces)
        for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
            for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) {
                const size_t i = static_cast<size_t>(y - area.y) * area.w + (x - area.x);
                if ((colour[i] >> 24) == 0) continue;   // inside the rectangle, not drawn
                // For alpha 51 the grey is 204. A target value of 200 under a colour of 100 is
                // dimmed to 200 * 204 / 255 = 160, then gains 100 * 51 / 255 = 20, giving the 180
                // of a normal blend.
                const uint32_t grey = 255u - p.alpha;
                placed[i] = (colour[i] & 0xFFFFFF) | static_cast<uint32_t>(p.alpha) << 24;
                dim[i] = 0xFF000000u | grey << 16 | grey << 8 | grey;
            }
    dim_ = static_texture(renderer, area.w, area.h, dim, SDL_BLENDMODE_MOD);
    colour_ = static_texture(renderer, area.w, area.h, placed, SDL_BLENDMODE_ADD);
    // Either texture alone would show a wrong picture, so the one that was made is freed too.
    if (!dim_ || !colour_) {
        release();
        draw();
        return;
    }
    state_ = state;
    target_ = target.texture;
    transform_ = target.transform;
    area_ = area;
    kept_ = true;
    live_pictures().insert(this);
}

// The dimming must come first; the other way round it would darken the colour just added.
void OverlayPicture::lay() const {
    if (!target_bind()) return;
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_RenderCopy(renderer, dim_, nullptr, &area_);
    SDL_RenderCopy(renderer, colour_, nullptr, &area_);
}

void overlay_pictures_release() {
    // A copy, because release erases the picture from the set being walked.
    std::vector<OverlayPicture*> pictures(live_pictures().begin(), live_pictures().end());
    for (OverlayPicture* p : pictures) p->release();
}

bool overlay_recording() { return recording != nullptr; }

// Needs a running recording, which callers check with overlay_recording. One draw that doesn't fit
// spoils the whole group.
void overlay_record_draw(SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count,
                         const int* indices, int index_count, bool opaque) {
    Recording& rec = *recording;
    static constexpr int quad_indices[6] = {0, 1, 2, 0, 2, 3};
    const bool quad = vertex_count == 4 && index_count == 6 && std::equal(indices, indices + 6, quad_indices);
    Piece piece{texture, {}, {}, 0};
    // The vertex count is tested before upright_rect, which reads four vertices.
    if (!quad || !texture || !opaque || blend_current_sdl_mode() != SDL_BLENDMODE_BLEND ||
        !upright_rect(vertices, rec.width, rec.height, piece.rect)) {
        rec.spoiled = true;
        return;
    }
    // upright_rect has made sure that the four corners share one colour, so the first speaks for
    // all.
    piece.alpha = vertices[0].color.a;
    if (piece.alpha == 0 || piece.rect.w == 0 || piece.rect.h == 0) return;   // changes nothing
    // A pixel under two draws would need two blends, while the picture holds one colour and one
    // alpha for it.
    for (const Piece& p : rec.pieces)
        if (overlaps(p.rect, piece.rect)) {
            rec.spoiled = true;
            return;
        }
    std::copy(vertices, vertices + 4, piece.quad);
    rec.pieces.push_back(piece);
}

}  // namespace gm
