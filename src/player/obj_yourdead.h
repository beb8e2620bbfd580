#pragma once
// The death screen: it stops every other instance of the level and waits for Space, which
// starts the whole game again.

// Adds obj_yourdead to the object table.
void define_obj_yourdead();
