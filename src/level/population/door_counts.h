#pragma once
// Sets the floor's sixteen door counters back to 0 before the next floor is stocked.
// Returns 0.
int reset_door_count();
