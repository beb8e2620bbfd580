#pragma once
// The player's body. One per floor: a second one destroys itself in its Create event.

#include "runtime/instance.h"

class obj_player : public gm::Instance {
public:
    void create() override;
};

// Adds obj_player to the object table.
void define_obj_player();
