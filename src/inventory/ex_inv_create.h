#pragma once
// A new slot inventory: a map with "max_size", "size" 0 and "items", a grid of 5 columns by
// one row per slot, each row an empty slot (its index, "", 0, "", -1). The caller owns it.

int ex_inv_create(int slots);
