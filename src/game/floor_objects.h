#pragma once
// Adds the generator, the controllers it places and the player objects to the object table,
// and points the floor rebuild that lower folders ask for at the generator.
void define_floor_objects();
