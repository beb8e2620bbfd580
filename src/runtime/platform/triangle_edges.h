#pragma once
// The pixels SDL's software renderer fills for one triangle: corners cut to whole pixels
// with one bit of fraction, pixel centres tested against the three edges, the top-left fill
// rule for centres on an edge. Shared by every triangle drawn on the CPU, so that each one
// covers exactly the pixels SDL's would.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <span>

namespace gm {

// Floor division and its remainder, for stepping a quotient along a row exactly.
struct Quotient {
    int64_t q = 0, r = 0;
};
inline Quotient floor_div(int64_t n, int64_t d) {
    int64_t q = n / d, r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
    return {q, r};
}

inline constexpr int fraction_bits = 1;

struct Point {
    int x = 0, y = 0;
};

// A corner in target pixels as the renderer takes it: cut to a whole pixel, then fixed point.
inline Point corner(const SDL_Vertex& v) {
    return {static_cast<int>(v.position.x) << fraction_bits, static_cast<int>(v.position.y) << fraction_bits};
}

int64_t cross(Point a, Point b, int64_t cx, int64_t cy);
// The whole pixels a triangle's corners span: from the least corner up to, not including,
// the greatest.
SDL_Rect corner_bounds(const Point (&d)[3]);
SDL_Rect clipped(SDL_Rect r, int left, int top, int width, int height);
// The pixels of a w by h target that a draw's vertices may cover: their bounding box, clipped.
SDL_Rect vertex_bounds(std::span<const SDL_Vertex> vertices, int w, int h);

// The three edge functions of a triangle over its pixel bounds, row by row.
struct TriangleEdges {
    SDL_Rect rect{};       // the bounds clipped to the given area; empty: nothing to fill
    int64_t area = 0;      // twice the triangle's area, positive
    int64_t step_x[3]{};   // each edge function one pixel right
    int64_t row[3]{};      // each edge function at the current row's first pixel

    // False when the triangle has no area or no pixel inside the area.
    bool set(const Point (&d)[3], int left, int top, int width, int height);
    // The same edges over rows [first, end) of the area only, as set() with those rows would
    // give them; false when none of the triangle's rows is among them.
    bool keep_rows(int first, int end);
    // The pixels of the current row inside all three edges, [from, to) from rect.x: where
    // w + bias >= 0 for each edge, linear in x.
    void span(int64_t& from, int64_t& to) const {
        from = 0;
        to = rect.w;
        for (int k = 0; k < 3; ++k) {
            const int64_t step = step_x[k];
            if (step > 0) from = std::max(from, cut[k].q);
            else if (step < 0) to = std::min(to, std::max<int64_t>(cut[k].q + 1, 0));
            else if (row[k] + bias[k] < 0) to = 0;
        }
    }
    void next_row() {
        for (int k = 0; k < 3; ++k) {
            row[k] += step_y[k];
            // Without a branch: where the remainder carries follows no pattern.
            cut[k].r += cut_step[k].r;
            const int64_t carry = (cut_step[k].d - 1 - cut[k].r) >> 63;   // -1: carried
            cut[k].q += cut_step[k].q - carry;
            cut[k].r -= cut_step[k].d & carry;
        }
    }

private:
    // Where an edge crosses the current row: the first pixel inside it (an edge whose function
    // grows to the right) or the last (one whose function falls), as a quotient and remainder
    // of its step right, stepped from row to row without dividing.
    struct Cut {
        int64_t q = 0, r = 0, d = 1;
    };
    int64_t step_y[3]{};
    int64_t bias[3]{};
    Cut cut[3]{}, cut_step[3]{};
};

// Each row span [from, to) of pixels that the triangles of indices fill on a width by height
// target, triangle by triangle as the renderer fills them: span(y, from, to).
template <class Span>
void for_each_triangle_span(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int width, int height,
                            Span span) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Point d[3] = {corner(vertices[static_cast<size_t>(indices[i])]),
                            corner(vertices[static_cast<size_t>(indices[i + 1])]),
                            corner(vertices[static_cast<size_t>(indices[i + 2])])};
        TriangleEdges edges;
        if (!edges.set(d, 0, 0, width, height)) continue;
        for (int y = 0; y < edges.rect.h; ++y) {
            int64_t from = 0, to = 0;
            edges.span(from, to);
            if (from < to)
                span(edges.rect.y + y, edges.rect.x + static_cast<int>(from), edges.rect.x + static_cast<int>(to));
            edges.next_row();
        }
    }
}

}  // namespace gm
