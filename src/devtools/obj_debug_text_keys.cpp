#include "devtools/obj_debug_text_keys.h"

#include "startup/object_indices.h"
#include "runtime/objects.h"

namespace {

struct obj_debug_text_keys : gm::Instance {};

}  // namespace

void define_obj_debug_text_keys() { gm::define_object<obj_debug_text_keys>({.index = obj_index::obj_debug_text_keys, .name = "obj_debug_text_keys"}); }
