#pragma once
// Any value's printed form as one console line.

#include "runtime/value.h"

void trace(const gm::Value& v);
