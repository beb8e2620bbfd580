#pragma once
// The lighting test room: a lit floor, the test players and the pulser, under one light
// controller at a time. Keys 1 to 5 put controller 0 to 4 in place (the soft hole of
// controller 1 to start with), 6 the point lights (a light map over the room), Alt switches
// the flashlight's cone and round light, 0 starts and stops the pulser. The lights are out in this room, so the flashlight (key 3) shows.
// F8 on a floor comes here; F8 here starts the game afresh.

inline constexpr const char* lighting_test_room_name = "lighting_test";

// The objects, with the game's objects.
void define_lighting_test();
// The room's index; the room is added the first time it is asked for.
int lighting_test_room();
// The floor's developer key: to the test room.
void go_to_lighting_test();
