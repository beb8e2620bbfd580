#pragma once
// The older key doors that rooms may place: four locked doors, each opened by one key, and
// the two open doors they turn into. Touched with the key, a locked one says "unlocked",
// marks its place used in the registry and becomes its open door in place; without the key
// it names the missing key. One created where the registry marks its place used is open from
// the start. They ask no question and leave the path grid alone.

#include <string>

#include "world/locked_doors.h"

class older_locked_door : public door_wall {
public:
    void create() override;
    void collide_player(gm::Instance& player);

    std::string my_id;
};

class obj_doorNSYellowLocked : public older_locked_door {};
class obj_doorEWYellowLocked : public older_locked_door {};
class obj_doorEWBlueLocked : public older_locked_door {};
class obj_doorNSRedLockerd : public older_locked_door {};

// Touching an open door does nothing.
class older_open_door : public obj_allDoors {
public:
    void collide_player(gm::Instance&) {}
};
class obj_doorNSUnlocked : public older_open_door {};
class obj_doorEWUnlocked : public older_open_door {};

// Adds the six older doors to the object table.
void define_older_doors();
