#pragma once
// The chairs of a floor: two walks over every block (the desk layouts, then the chair
// layouts); each may stand one turned chair in every usable room block, at one of five
// spots drawn for the block, when the spot is free.

class floor_stocker;

void add_random_furniture(floor_stocker& self);
