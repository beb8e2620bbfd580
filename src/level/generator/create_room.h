#pragma once
// Creating the level room: the floor's size and shared level units in the store, the room
// with its view, camera and six controllers, and the change to it. Returns 0.
int create_room();

// Adds the generator, the controllers it places and the player objects to the object table.
void define_floor_objects();
