#include "devtools/obj_path_walker.h"

#include "startup/object_indices.h"
#include "runtime/objects.h"

namespace {

struct obj_path_walker : gm::Instance {};

}  // namespace

void define_obj_path_walker() { gm::define_object<obj_path_walker>({.index = obj_index::obj_path_walker, .name = "obj_path_walker"}); }
