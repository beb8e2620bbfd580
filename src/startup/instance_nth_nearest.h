#pragma once
// Which instance of an object is the n-th nearest to a point.

#include "runtime/real.h"

// n is held to 1 .. the number of instances (its fraction dropped); distances are from each
// instance's bounding box (0 inside it), and of equal ones the earlier instance counts as
// nearer. noone when the object has no instance.
int instance_nth_nearest(gm::real x, gm::real y, int object, gm::real n);
