#pragma once
// Any value's printed form as one console line.

#include "startup/runtime_stand_ins.h"

void trace(const stand_in::value& v);
