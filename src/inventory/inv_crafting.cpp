/*
 * Turns a row of ingredient slots and a result slot into a crafting grid. When the inventory
 * changes, recompute_result looks up a recipe and writes its product into the result slot; a press
 * there makes take_product move the product to the hand, use up ingredients and ask for a new
 * lookup. Both write to the panel's own inventory with its change event switched off. The slots
 * have to be laid out before either can do anything.
 */
#include "inventory/inv_crafting.h"

#include "inventory/crafting_recipes.h"
#include "inventory/slot_inventory.h"
#include "inventory/slot_inventory_slots.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/world.h"

namespace {

constexpr int ingredient_slots = 4;
constexpr gm::real slot_pitch = 48;
constexpr gm::real result_x = 240;

}  // namespace

void obj_inv_crafting::create() {
    obj_inv_panel::create();
    crafting_slots.clear();
    result_slot = -1;
}

void obj_inv_crafting::user_event(int n, gm::Instance* other) {
    const bool on_result = other && other->id == result_slot;
    switch (n) {
    case panel_event::lay_out:
        // The result takes the last inventory slot: with five slots it is index 4, and the
        // ingredients hold 0 to 3.
        result_slot = inv_slot_create(result_x, 0, id, static_cast<int>(slots.size()) - 1);
        crafting_slots.assign(ingredient_slots, -1);
        for (int i = 0; i < ingredient_slots; ++i)
            crafting_slots[i] = inv_slot_create(slot_pitch * (i % 4), 0, id, i);
        return;
    case panel_event::changed:
        recompute_result();
        return;
    case panel_event::left_press:
        if (on_result) take_product();
        else obj_inv_panel::user_event(n, other);
        return;
    case panel_event::right_press:
        // On the result a right press does nothing, as the base panel would hand out part of the
        // product without using up ingredients.
        if (!on_result) obj_inv_panel::user_event(n, other);
        return;
    default:
        obj_inv_panel::user_event(n, other);
    }
}

void obj_inv_crafting::recompute_result() {
    const int list = gm::ds_list_create();
    for (int i = 0; i < static_cast<int>(crafting_slots.size()); ++i) {
        const obj_inv_slot* slot = slot_at(*this, i);
        // The base key is used, so an item given its own name still matches its recipe.
        if (slot && slot->item >= 0) gm::ds_list_add(list, gm::ds_map_find_value(slot->item, "base_key"));
    }
    const int recipe = craft_find_recipe(list);
    const obj_inv_slot* result = gm::find<obj_inv_slot>(result_slot);
    if (result) {
        // Our own write must not come back to us as another change.
        inv_changed_event_enabled(false);
        if (recipe != -1)
            ex_inv_set_slot(inv, gm::ds_map_find_value(recipe, "result_key"),
                            gm::ds_map_find_value(recipe, "result_amount").as_real(), result->index);
        else
            ex_inv_remove_slot(inv, -1, result->index);
        inv_changed_event_enabled(true);
    }
    gm::ds_list_destroy(list);
}

void obj_inv_crafting::take_product() {
    const obj_inv_slot* result = gm::find<obj_inv_slot>(result_slot);
    const obj_inv_slot* hand = held_slot();
    if (!result || !hand || result->item < 0) return;
    // Taken whole or not at all: at a limit of 10, a product of 3 is refused by a hand holding 8.
    if (result->amount + hand->amount > slot_detail::stack_limit(result->item)) return;
    const gm::real added = ex_inv_add_slot(held_inventory(), result->item, result->amount, 0);
    if (!(added > 0)) return;
    inv_changed_event_enabled(false);
    for (int slot_id : crafting_slots)
        if (const obj_inv_slot* ingredient = gm::find<obj_inv_slot>(slot_id))
            ex_inv_remove_slot(inv, 1, ingredient->index);
    inv_changed_event_enabled(true);
    // One lookup after all the removals, not one per slot on a half-emptied grid.
    event_user(panel_event::changed);
}
