// TEMPORARY: minimal stand-ins for camera, path and value functions so the world links before the
// camera and path units arrive. Deleted when they are merged.

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/camera.h"
#include "runtime/path.h"
#include "runtime/value.h"

namespace gm {

namespace {
// The index in cams is the camera's id. The default target of -4 is also what
// camera_get_view_target returns for an id that names no live camera.
struct Cam { bool live = false; real x, y, w, h; int target = -4; };
struct View { bool visible = false; int camera = -1; real x, y, w, h; };
struct Pt { real x, y; };
struct Path { bool live = false; std::vector<Pt> pts; };
std::vector<Cam> cams;
View views[view_count];
bool views_on = false;
std::vector<Path> paths;

// The pointer goes into the vector, so it may dangle after the next camera_create_view grows cams.
// The functions below look the id up again at each use and keep no pointer.
Cam* cam(int c) { return c >= 0 && c < static_cast<int>(cams.size()) && cams[c].live ? &cams[c] : nullptr; }
Path* pth(int p) { return p >= 0 && p < static_cast<int>(paths.size()) && paths[p].live ? &paths[p] : nullptr; }
}  // namespace

// The new camera goes at the end and its position becomes its id, so ids count up from 0. The five
// unnamed numbers are ignored.
int camera_create_view(real x, real y, real w, real h, real, int target, real, real, real, real) {
    cams.push_back({true, x, y, w, h, target});
    return static_cast<int>(cams.size()) - 1;
}
bool camera_exists(int c) { return cam(c) != nullptr; }
real camera_get_view_x(int c) { return cam(c) ? cam(c)->x : real(0); }
real camera_get_view_y(int c) { return cam(c) ? cam(c)->y : real(0); }
real camera_get_view_width(int c) { return cam(c) ? cam(c)->w : real(0); }
real camera_get_view_height(int c) { return cam(c) ? cam(c)->h : real(0); }
int camera_get_view_target(int c) { return cam(c) ? cam(c)->target : -4; }
void camera_set_view_pos(int c, real x, real y) { if (cam(c)) { cam(c)->x = x; cam(c)->y = y; } }
void camera_set_view_target(int c, int t) { if (cam(c)) cam(c)->target = t; }
// Puts the middle of the view on the point, with no clamping to the room. A 320 by 180 view
// following (500, 300) gets its corner at (340, 210).
void camera_follow(int c, real tx, real ty) {
    if (!cam(c)) return;
    cam(c)->x = tx - cam(c)->w / 2;
    cam(c)->y = ty - cam(c)->h / 2;
}
int view_get_camera(int v) { return v >= 0 && v < view_count ? views[v].camera : -1; }
void view_set_camera(int v, int c) { if (v >= 0 && v < view_count) views[v].camera = c; }
bool view_get_visible(int v) { return v >= 0 && v < view_count && views[v].visible; }
void view_set_visible(int v, bool on) { if (v >= 0 && v < view_count) views[v].visible = on; }
real view_get_xport(int v) { return views[v].x; }
real view_get_yport(int v) { return views[v].y; }
real view_get_wport(int v) { return views[v].w; }
real view_get_hport(int v) { return views[v].h; }
// The whole view is replaced in one assignment, so visible and camera have to be carried over from
// the old value or they would be lost.
void view_set_port(int v, real x, real y, real w, real h) {
    if (v >= 0 && v < view_count) views[v] = {views[v].visible, views[v].camera, x, y, w, h};
}
bool view_enabled() { return views_on; }
void view_set_enabled(bool on) { views_on = on; }

int path_add() { paths.push_back({true, {}}); return static_cast<int>(paths.size()) - 1; }
bool path_exists(int p) { return pth(p) != nullptr; }
void path_clear_points(int p) { if (pth(p)) pth(p)->pts.clear(); }
void path_add_point(int p, real x, real y, real) { if (pth(p)) pth(p)->pts.push_back({x, y}); }
int path_get_number(int p) { return pth(p) ? static_cast<int>(pth(p)->pts.size()) : 0; }
// Sums the straight distances between neighbouring points. A missing path, or one with fewer than
// two points, has length 0. Starting at 1 also keeps the loop from running on an empty path.
real path_get_length(int p) {
    double len = 0;
    if (Path* q = pth(p))
        for (size_t i = 1; i < q->pts.size(); ++i)
            len += std::hypot(q->pts[i].x.v - q->pts[i - 1].x.v, q->pts[i].y.v - q->pts[i - 1].y.v);
    return len;
}
static Pt path_at(int p, real pos) {
    Path* q = pth(p);
    if (!q || q->pts.empty()) return {0, 0};
    // pos is a fraction of the whole length, not a point number, and values outside 0 to 1 stop at
    // the ends.
    double want = std::clamp(pos.v, 0.0, 1.0) * path_get_length(p).v;
    for (size_t i = 1; i < q->pts.size(); ++i) {
        double seg = std::hypot(q->pts[i].x.v - q->pts[i - 1].x.v, q->pts[i].y.v - q->pts[i - 1].y.v);
        // With points (0,0), (10,0), (10,30) and pos 0.5, want is 20. The first segment uses up
        // 10, and the remaining 10 of 30 in the second gives (10,10). Testing seg > 0 avoids
        // dividing by zero where two neighbouring points coincide.
        if (want <= seg && seg > 0) {
            double f = want / seg;
            return {q->pts[i - 1].x + (q->pts[i].x - q->pts[i - 1].x) * f,
                    q->pts[i - 1].y + (q->pts[i].y - q->pts[i - 1].y) * f};
        }
        want -= seg;
    }
    // Reached by a path of one point, by points that all coincide, or when rounding leaves want
    // slightly longer than the last segment.
    return q->pts.back();
}
real path_get_x(int p, real pos) { return path_at(p, pos).x; }
real path_get_y(int p, real pos) { return path_at(p, pos).y; }

// A handle turns into its id; a value that is neither a real nor a handle gives 0.
real Value::as_real() const {
    if (is_real()) return std::get<real>(data_);
    if (is_handle()) return std::get<Handle>(data_).id;
    return 0;
}

}  // namespace gm
