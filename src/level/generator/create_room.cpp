#include "level/generator/create_room.h"

#include "runtime/rooms.h"

// The level room without its floor yet: the floor generator takes the run on from here.
void create_room() { gm::room_goto(gm::room_add()); }
