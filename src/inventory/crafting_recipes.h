#pragma once
// Crafting recipes: global.crafting_recipes lists recipe maps ("result_key", "result_amount"
// and "ingredients", a nested list of ingredient keys sorted ascending, a key standing once
// for every item of it the recipe needs).

#include <string>
#include <vector>

#include "runtime/value.h"

// Adds a recipe; the ingredients may come in any order. Needs the recipe list.
void craft_add_recipe(const gm::Value& result_key, const gm::Value& result_amount,
                      const std::vector<gm::Value>& ingredients);
// The first recipe made of exactly these keys (the list is sorted in place, and stays the
// caller's), or -1. Without a recipe list nothing matches.
int craft_find_recipe(int ingredient_list);
