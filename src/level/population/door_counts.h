#pragma once
// Sets the floor's sixteen door counters back to 0 before the next floor is stocked.
// Returns 0.
int reset_door_count();

// Sets to 0 the eight per-colour key counters of the door families, which nothing else reads
// or writes; nothing calls it. Returns 0.
int reset_key_count();
