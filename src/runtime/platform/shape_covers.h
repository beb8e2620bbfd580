#pragma once
// The pixels flat shapes cover (triangle_union.h), kept for shapes drawn again just as before:
// the same corners, as the renderer cuts them, and the same triangles, in a target of the same
// size. A light that stays put cuts the very same circles every frame.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "runtime/platform/triangle_edges.h"
#include "runtime/platform/triangle_union.h"

namespace gm {

class ShapeCovers {
public:
    // Covers kept at most: a batch takes fewer, so that every shape of one has its own.
    static constexpr size_t most = 256;

    struct Cover {
        std::vector<RowSpan> spans;   // rows in order
        int x0 = 0, x1 = 0;           // the spans lie in columns [x0, x1)
        // Of the shape it is for.
        uint64_t hash = 0;
        int width = 0, height = 0;
        std::vector<Point> corners;
        std::vector<int> indices;
        uint64_t batch = 0;   // the last batch that took it
    };

    // Covers taken from here on stay put until the next batch begins.
    void begin_batch() { ++batch_; }
    // The cover of a shape and true when it is the one found before; otherwise a cover made over
    // for it, false, and the caller finds its spans (fill_cover).
    std::pair<Cover*, bool> take(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int width,
                                 int height);
    // The spans of the shape a cover was made over for, and their columns.
    static void fill_cover(Cover& cover);

private:
    std::vector<Cover> covers_;
    std::unordered_map<uint64_t, size_t> by_hash_;
    size_t next_ = 0;   // where to look for a cover to make over, round and round
    uint64_t batch_ = 1;   // covers not yet taken are of batch 0
    std::vector<Point> corners_;   // of the shape being looked for
};

}  // namespace gm
