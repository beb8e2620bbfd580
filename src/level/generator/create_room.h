#pragma once
// Creating the level room: the floor's size and shared level units in the store, the room
// with its view, camera and six controllers, and the change to it. Returns 0.
int create_room();
