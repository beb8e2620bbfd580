#pragma once
// The game's fixed rooms: 0 the boot room, 1 the title room, 2 the start room. The level room
// is added at run time by create_room.

// The name of the level room; every instance key of the registry begins with it.
inline constexpr const char* level_room_name = "rm_level";

// Puts the three rooms, their placed instances and their creation code into the room table.
void define_boot_rooms();

// The boot room's creation code: the fixed seed, then the title room.
void rm_init_creation_code();
// The title room's creation code: straight on to the start room when the title is switched off.
void rm_title_creation_code();
