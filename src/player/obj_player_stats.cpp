#include "player/obj_player_stats.h"

#include "startup/object_indices.h"
#include "runtime/objects.h"

namespace {

struct obj_player_stats : gm::Instance {};

}  // namespace

void define_obj_player_stats() { gm::define_object<obj_player_stats>({.index = obj_index::obj_player_stats, .name = "obj_player_stats"}); }
