// Every test room of the game: one line per room, beside the subsystem that owns it.
#include "devtools/test_rooms.h"

#include "devtools/devtools_test_rooms.h"
#include "devtools/lighting/lighting_test_room.h"
#include "enemies/physics_states.h"
#include "inventory/inventory_demo_room.h"
#include "player/player_template.h"

namespace devtools {

void register_all_test_rooms() {
    register_test_room("physics_enemy_test", add_physics_test_room);
    register_test_room("devtools_lab", setup_devtools_lab);
    register_test_room("tiled_import", setup_tiled_import);
    register_test_room(inventory_demo_room_name, inventory_demo_room);
    register_test_room("player_template", add_player_template_room);
    register_test_room(lighting_test_room_name, lighting_test_room);
}

}  // namespace devtools
