/*
 * Keeps paths, lists of points joined by straight segments, in one table of handles, and finds the
 * point at a fraction of a path's length. Edits to the points or to closedness only mark the
 * measurement stale; the next length or position query runs measure, and point_at searches its
 * result for the segment to interpolate in. A handle that get does not find makes getters return 0
 * or false and setters do nothing. Kind and precision are stored and returned but play no part in
 * measuring.
 */
#include "runtime/path.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/handle_table.h"

namespace gm {
namespace {

struct PathPoint {
    double x, y, speed;
};

struct Path {
    std::vector<PathPoint> points;
    int kind = 0;
    int precision = 4;
    bool closed = false;
    // Distance from the first point to the start of each segment, plus the total at the end;
    // rebuilt lazily after any change, so walking a path costs a binary search per step.
    mutable std::vector<double> along;
    // False until measure has run since the last change; along must not be read directly while
    // this is false.
    mutable bool measured = false;
};

HandleTable<Path>& paths() {
    static HandleTable<Path> table("path");
    return table;
}

Path* get(int path, const char* caller) { return paths().get(path, caller); }

// A closed path of two points has two segments, out and back, so its length is twice the distance
// between them.
int segment_count(const Path& p) {
    int n = static_cast<int>(p.points.size());
    if (n < 2) return 0;
    return p.closed ? n : n - 1;
}

// Running totals: open points (0,0), (3,4), (3,10) give 0, 5, 11. With fewer than two points the
// result is a single 0, so back() is valid even for an empty path.
const std::vector<double>& measure(const Path& p) {
    if (!p.measured) {
        p.along.assign(1, 0.0);
        int n = static_cast<int>(p.points.size());
        for (int i = 0; i < segment_count(p); ++i) {
            const PathPoint& a = p.points[i];
            // The modulo matters only for the closing segment, where i + 1 equals n and wraps to
            // the first point.
            const PathPoint& b = p.points[(i + 1) % n];
            p.along.push_back(p.along.back() + std::hypot(b.x - a.x, b.y - a.y));
        }
        p.measured = true;
    }
    return p.along;
}

void changed(Path& p) { p.measured = false; }

// The point at a fraction of the length, with its interpolated speed factor.
PathPoint point_at(const Path& p, double pos) {
    if (p.points.empty()) return {0, 0, 0};
    const std::vector<double>& along = measure(p);
    double total = along.back();
    // A single point, or points that all coincide, leave no length to divide up, so every fraction
    // gives the first point.
    if (segment_count(p) == 0 || total <= 0) return p.points.front();
    double d = std::clamp(pos, 0.0, 1.0) * total;
    // Segment i spans along[i]..along[i+1]; pick the last one starting at or before d.
    auto it = std::upper_bound(along.begin(), along.end() - 1, d);
    // The search leaves out the total, so pos 1 lands at the end of the last segment rather than
    // past it. With totals 0, 5, 11, pos 0.5 gives d = 5.5, segment 1 and t = 0.5 / 6.
    int i = std::max(0, static_cast<int>(it - along.begin()) - 1);
    const PathPoint& a = p.points[i];
    const PathPoint& b = p.points[(i + 1) % p.points.size()];
    double span = along[i + 1] - along[i];
    // Coinciding neighbours make a segment of length 0; t stays 0 there instead of dividing by it.
    double t = span > 0 ? (d - along[i]) / span : 0.0;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.speed + (b.speed - a.speed) * t};
}

// The pointer leads into the path's vector, so it holds only until points are added or cleared;
// callers read one field and drop it.
const PathPoint* point_n(int path, int n, const char* caller) {
    Path* p = get(path, caller);
    if (!p) return nullptr;
    if (n < 0 || n >= static_cast<int>(p->points.size())) {
        show_debug_message(std::string(caller) + ": path " + std::to_string(path) + " has no point " +
                        std::to_string(n));
        return nullptr;
    }
    return &p->points[n];
}

}  // namespace

int path_add() { return paths().add(Path{}, "path_add"); }

void path_delete(int path) {
    paths().take(path, "path_delete");
}

bool path_exists(int path) { return paths().find(path) != nullptr; }

void path_clear_points(int path) {
    if (Path* p = get(path, "path_clear_points")) {
        p->points.clear();
        changed(*p);
    }
}

void path_add_point(int path, real x, real y, real speed_factor) {
    if (Path* p = get(path, "path_add_point")) {
        p->points.push_back({x.v, y.v, speed_factor.v});
        changed(*p);
    }
}

int path_get_number(int path) {
    Path* p = get(path, "path_get_number");
    return p ? static_cast<int>(p->points.size()) : 0;
}

real path_get_point_x(int path, int n) {
    const PathPoint* pt = point_n(path, n, "path_get_point_x");
    return pt ? pt->x : 0.0;
}

real path_get_point_y(int path, int n) {
    const PathPoint* pt = point_n(path, n, "path_get_point_y");
    return pt ? pt->y : 0.0;
}

real path_get_point_speed(int path, int n) {
    const PathPoint* pt = point_n(path, n, "path_get_point_speed");
    return pt ? pt->speed : 0.0;
}

real path_get_length(int path) {
    Path* p = get(path, "path_get_length");
    return p ? measure(*p).back() : 0.0;
}

real path_get_x(int path, real pos) {
    Path* p = get(path, "path_get_x");
    return p ? point_at(*p, pos.v).x : 0.0;
}

real path_get_y(int path, real pos) {
    Path* p = get(path, "path_get_y");
    return p ? point_at(*p, pos.v).y : 0.0;
}

real path_get_speed(int path, real pos) {
    Path* p = get(path, "path_get_speed");
    return p ? point_at(*p, pos.v).speed : 0.0;
}

void path_set_kind(int path, int kind) {
    Path* p = get(path, "path_set_kind");
    if (!p) return;
    // An unknown kind is refused and the old one stays, unlike a precision out of range, which is
    // clamped.
    if (kind != 0 && kind != 1) {
        show_debug_message("path_set_kind: kind " + std::to_string(kind) + " is neither 0 nor 1");
        return;
    }
    p->kind = kind;
}

void path_set_precision(int path, int precision) {
    Path* p = get(path, "path_set_precision");
    if (!p) return;
    if (precision < 1 || precision > 8)
        show_debug_message("path_set_precision: precision " + std::to_string(precision) +
                        " is outside 1..8");
    // Out of range is reported but still applied at the nearest bound: 12 becomes 8, 0 becomes 1.
    p->precision = std::clamp(precision, 1, 8);
}

void path_set_closed(int path, bool closed) {
    if (Path* p = get(path, "path_set_closed")) {
        // Closing adds a segment and opening removes one, so the totals must be rebuilt although
        // no point moved.
        p->closed = closed;
        changed(*p);
    }
}

int path_get_kind(int path) {
    Path* p = get(path, "path_get_kind");
    return p ? p->kind : 0;
}

int path_get_precision(int path) {
    Path* p = get(path, "path_get_precision");
    // 0 marks a missing path, since a stored precision lies in 1..8.
    return p ? p->precision : 0;
}

bool path_get_closed(int path) {
    Path* p = get(path, "path_get_closed");
    return p ? p->closed : false;
}

int path_count() { return paths().count(); }

void path_destroy_run_owned() {
    for (int id : paths().run_owned())
        if (path_exists(id)) path_delete(id);   // a nested one may have gone with its owner
}

}  // namespace gm
