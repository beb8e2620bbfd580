// Every test room of the game: one line per room, beside the subsystem that owns it.
#include "devtools/test_rooms.h"

#include "enemies/physics_states.h"
#include "inventory/inventory_demo_room.h"

namespace devtools {

void register_all_test_rooms() {
    register_test_room("physics_enemy_test", add_physics_test_room);
    register_test_room(inventory_demo_room_name, inventory_demo_room);
}

}  // namespace devtools
