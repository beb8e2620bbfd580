/*
 * Passes each request to its registered function, testing the pointer because calling null would
 * crash.
 */
#include "startup/floor_rebuild.h"

floor_rebuild_calls floor_rebuild;

void rebuild_floor() {
    if (floor_rebuild.restart_level) floor_rebuild.restart_level();
}

void tear_floor_down() {
    if (floor_rebuild.tear_down_floor) floor_rebuild.tear_down_floor();
}
