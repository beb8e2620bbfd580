/*
 * Stores recipes as maps in one global list and looks them up by their ingredients. Both functions
 * sort the keys the same way, so two sets match whatever order they were given in.
 */
#include "inventory/crafting_recipes.h"

#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/number_text.h"
#include "startup/global_store.h"

void craft_add_recipe(const gm::Value& result_key, const gm::Value& result_amount,
                      const std::vector<gm::Value>& ingredients) {
    const int recipe = gm::ds_map_create();
    const int list = gm::ds_list_create();
    for (const gm::Value& key : ingredients) gm::ds_list_add(list, key);
    gm::ds_list_sort(list, true);
    gm::ds_map_set(recipe, "result_key", result_key);
    gm::ds_map_set(recipe, "result_amount", result_amount);
    // The list becomes part of the recipe map and is destroyed with it, so it must not be
    // destroyed separately.
    gm::ds_map_add_list(recipe, "ingredients", list);
    gm::ds_list_add(global.crafting_recipes, recipe);
    // The entry just added is the last one, at size - 1; the mark makes the list treat that number
    // as a nested map.
    gm::ds_list_mark_as_map(global.crafting_recipes, gm::ds_list_size(global.crafting_recipes) - 1);
}

int craft_find_recipe(int ingredient_list) {
    gm::ds_list_sort(ingredient_list, true);
    // A room reached after the game began never registered recipes: nothing can be made.
    if (!gm::ds_list_exists(global.crafting_recipes)) return -1;
    const int wanted = gm::ds_list_size(ingredient_list);
    const int recipes = gm::ds_list_size(global.crafting_recipes);
    for (int r = 0; r < recipes; ++r) {
        const int recipe = gm::to_real(gm::ds_list_find_value(global.crafting_recipes, r)).to_int();
        const int ingredients = gm::to_real(gm::ds_map_find_value(recipe, "ingredients")).to_int();
        // Equal lengths are required first, so keys a, a, b never match a recipe of a, b.
        if (gm::ds_list_size(ingredients) != wanted) continue;
        bool same = true;
        for (int i = 0; i < wanted && same; ++i)
            same = gm::ds_list_find_value(ingredients, i) == gm::ds_list_find_value(ingredient_list, i);
        if (same) return recipe;
    }
    return -1;
}
