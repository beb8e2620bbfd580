#pragma once
// Paths: ordered points behind numbered handles, walked by instances (see path_start in the
// world). Positions along a path are fractions 0..1 of its length. A new path is empty,
// straight (kind 0), open, of precision 4. A smooth path (kind 1) keeps its kind but is
// measured and walked along its straight segments. A closed path has one more segment, from
// its last point back to its first. Speed factors are percentages (100 = the walker's speed).

#include "runtime/real.h"

namespace gm {

int path_add();
void path_delete(int path);
bool path_exists(int path);
void path_clear_points(int path);
void path_add_point(int path, real x, real y, real speed_factor);
int path_get_number(int path);          // number of points
real path_get_point_x(int path, int n);
real path_get_point_y(int path, int n);
real path_get_point_speed(int path, int n);
real path_get_length(int path);
real path_get_x(int path, real pos);    // point at a fraction of the length
real path_get_y(int path, real pos);
real path_get_speed(int path, real pos);  // speed factor at a fraction, interpolated
void path_set_kind(int path, int kind); // 0 straight, 1 smooth
void path_set_precision(int path, int precision);
void path_set_closed(int path, bool closed);
int path_get_kind(int path);
int path_get_precision(int path);
bool path_get_closed(int path);
int path_count();   // live paths, for leak checks
void path_destroy_run_owned();   // a restart: every one the run made goes

}  // namespace gm
