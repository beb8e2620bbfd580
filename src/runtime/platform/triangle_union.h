#pragma once
// The pixels a draw's triangles cover together, each pixel once, exactly as filling every
// triangle alone with SDL's edge rule (triangle_edges.h) would cover them, found row by row
// from the outline alone. Each triangle is turned one way round, so a pixel lies in as many
// triangles as the outline winds round its centre; the top-left rule is a centre nudged right
// (and, on a level edge, down), so a centre on an edge falls on one side of it. Edges two
// triangles share, run in opposite directions, cancel: a fan or a strip of thin triangles
// leaves only its rim to cross each row, in place of every triangle's rows.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/platform/triangle_edges.h"

namespace gm {

struct RowSpan {
    int y = 0, from = 0, to = 0;   // pixels [from, to) of row y
};

// The covered pixels inside width x height as disjoint spans, rows in order, left to right.
// Corners in target pixels as the renderer cuts them (corner()); indices in threes, each
// within the corners.
void triangle_union(std::span<const Point> corners, std::span<const int> indices, int width, int height,
                    std::vector<RowSpan>& out);

}  // namespace gm
