// Every test room of the game: one line per room, beside the subsystem that owns it.
#include "devtools/test_rooms.h"

namespace devtools {

void register_all_test_rooms() {
}

}  // namespace devtools
