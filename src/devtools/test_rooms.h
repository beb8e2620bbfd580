#pragma once
// Test rooms by name, for `vertiloom-headless --room NAME`: a subsystem registers a room with
// a function that sets it up, and the tool starts the run there instead of at the title.
//
// To add one: write the set-up beside the subsystem, e.g.
//     int setup_inventory_demo();   // defines the room and what it needs; returns its index
// and add one line to register_all_test_rooms() (test_room_list.cpp):
//     register_test_room("inventory_demo", setup_inventory_demo);
// The set-up runs once the game's objects, rooms and assets are registered, before the first
// step. The boot room does not run, so it makes whatever the room needs (stores, globals).

#include <string>
#include <vector>

namespace devtools {

// Defines the room (and anything it needs) and returns the room index to begin in.
using TestRoomSetup = int (*)();

// A second room under the same name replaces the first.
void register_test_room(const std::string& name, TestRoomSetup setup);
// Takes a room out again (a test that plugged one in for itself).
void unregister_test_room(const std::string& name);
// The set-up registered under name; nullptr for none.
TestRoomSetup find_test_room(const std::string& name);
// Every registered name, sorted (for the usage line).
std::vector<std::string> test_room_names();

// Registers every test room the game has; the tool calls it before reading its options.
void register_all_test_rooms();

}  // namespace devtools
