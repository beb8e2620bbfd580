#pragma once
// Adds to the object table everything the population puts on a floor: keys, locked doors,
// elevators, furniture, windows and markers, weapon pick-ups, turrets and walkers.

void define_population_objects();
