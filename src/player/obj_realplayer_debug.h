#pragma once
// The player's companion, placed on the player's spot. One at a time: a second one destroys
// itself in its Create event.

#include "runtime/instance.h"

class obj_realplayer_debug : public gm::Instance {
public:
    void create() override;
};

// Adds obj_realplayer_debug to the object table.
void define_obj_realplayer_debug();
