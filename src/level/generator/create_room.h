#pragma once
// Makes the run's level room, puts the level's controllers in it and sends the run there.

void create_room();
