#pragma once
// The objects that the boot room holds: the loader, the global store and the global set-up,
// and the start room's hand-over to the first floor.

#include "runtime/instance.h"
#include "runtime/value.h"
#include "startup/weapon_table.h"

// Asks for the next room once the models are loaded.
class obj_loader : public gm::Instance {
public:
    void create() override;
};

// The store's object. Its variables live in the process-wide `myglobal`, so that every access
// by the object's name reaches the one store whether or not a room holds the instance; the
// Create event gives them their defaults.
class myglobal_object : public gm::Instance {
public:
    void create() override;
};

// Sets up the runtime's global variables; weaponArrayScript leaves its counters here. Its Create
// event fills the stores from the inventory's tables, so the game's set-up (src/game/) defines it.
class obj_init_globals : public gm::Instance, public weapon_script_vars {
public:
    void create() override;
};

// The start room's hand-over to the first floor; the title screen gives it its Create event.
class obj_start_createroom : public gm::Instance {
public:
    void create() override;
};

// The second model script: does nothing and gives the undefined value; nothing calls it.
gm::Value load_model();

// Adds the start-up objects to the object table.
void define_startup_objects();
