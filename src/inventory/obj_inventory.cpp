#include "inventory/obj_inventory.h"

#include "startup/object_indices.h"
#include "runtime/objects.h"

namespace {

struct obj_inventory : gm::Instance {};

}  // namespace

void define_obj_inventory() { gm::define_object<obj_inventory>({.index = obj_index::obj_inventory, .name = "obj_inventory"}); }
