#include "player/obj_player_stats.h"

#include "level/generator/object_index.h"
#include "runtime/objects.h"

namespace {

struct obj_player_stats : gm::Instance {};

}  // namespace

void define_obj_player_stats() { gm::define_object<obj_player_stats>({.index = object_index::obj_player_stats, .name = "obj_player_stats"}); }
