#include "devtools/obj_debug_screenmover.h"

#include "startup/object_indices.h"
#include "runtime/objects.h"

namespace {

struct obj_debug_screenmover : gm::Instance {};

}  // namespace

void define_obj_debug_screenmover() { gm::define_object<obj_debug_screenmover>({.index = obj_index::obj_debug_screenmover, .name = "obj_debug_screenmover"}); }
