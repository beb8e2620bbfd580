#include "inventory/obj_inventory.h"

#include "level/generator/object_index.h"
#include "runtime/objects.h"

namespace {

struct obj_inventory : gm::Instance {};

}  // namespace

void define_obj_inventory() { gm::define_object<obj_inventory>({.index = object_index::obj_inventory, .name = "obj_inventory"}); }
