/*
 * Drives slot inventories through adding, removing, finding, sorting, switching and recipe
 * matching, and compares whole slot layouts with the expected ones. The items come from the small
 * database the SlotWorld fixture loads, where cheese and bread stack to 20 and a sword to 1. A
 * recorder panel attached with watch() logs slot refreshes and change notices, which tells a call
 * that changed slots from one that did nothing. The add and change tables run on one inventory in
 * sequence, so each row starts from the state the row before it left and their order matters.
 */
#include "inventory/slot_inventory.h"

#include "inventory/crafting_recipes.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "slot_world.h"

namespace {

using Slots = std::vector<std::pair<std::string, double>>;

// Walks as many slots as the inventory's own max_size gives, empty ones included, which read as an
// empty key with amount 0. Comparing the result therefore checks where the items lie as well as
// how many there are.
Slots contents(int inventory) {
    Slots out;
    const int n = gm::to_real(gm::ds_map_find_value(inventory, "max_size")).to_int();
    for (int i = 0; i < n; ++i)
        out.emplace_back(ex_inv_get_key(inventory, i).as_string(), gm::to_real(ex_inv_get_amount(inventory, i)).value());
    return out;
}

class SlotModel : public SlotWorld {};

TEST_F(SlotModel, AddStacksThenFillsEmptySlotsUntilFull) {
    struct add_case {
        const char* key;
        double amount;
        double added;
        Slots after;
        std::vector<int> notified;
    };
    // With stacks of 20, the first 30 split into 20 and 10. The second 30 top up slot 1 with 10
    // before putting 20 in slot 2. The inventory is then full, so the last 5 add nothing and no
    // slot is refreshed.
    const std::vector<add_case> cases = {
        {"food_cheese", 30, 30, {{"food_cheese", 20}, {"food_cheese", 10}, {"", 0}}, {0, 1}},
        {"food_cheese", 30, 30, {{"food_cheese", 20}, {"food_cheese", 20}, {"food_cheese", 20}}, {1, 2}},
        {"food_cheese", 5, 0, {{"food_cheese", 20}, {"food_cheese", 20}, {"food_cheese", 20}}, {}},
    };
    const int inv = ex_inv_create(3);
    test_recorder_panel& panel = watch(inv);
    for (const add_case& c : cases) {
        // Without this reset a row would also see the refreshes and notices of the rows before it.
        panel.refreshed.clear();
        panel.changed = 0;
        EXPECT_EQ(ex_inv_add(inv, c.key, c.amount).value(), c.added);
        EXPECT_EQ(contents(inv), c.after);
        EXPECT_EQ(panel.refreshed, c.notified);
        // One add gives one change notice however many slots it touched, and none when nothing
        // fitted.
        EXPECT_EQ(panel.changed, c.notified.empty() ? 0 : 1);
    }
    // The size counts occupied slots, not items: 60 cheese in three stacks give 3.
    EXPECT_EQ(size_of(inv), 3);
    ex_inv_destroy(inv);
}

TEST_F(SlotModel, AddRefusesNothingToAddAndSingleItemsTakeASlotEach) {
    const int inv = ex_inv_create(3);
    ex_inv_add(inv, "food_bread", 1);
    // Bread holds slot 0 and a sword stacks to 1, so only two of the three swords fit. The return
    // value is what was added, not what was asked for.
    EXPECT_EQ(ex_inv_add(inv, "weapon_iron_sword", 3).value(), 2);
    EXPECT_EQ(contents(inv), (Slots{{"food_bread", 1}, {"weapon_iron_sword", 1}, {"weapon_iron_sword", 1}}));
    for (const gm::Value& nothing : {gm::Value("no_such_item"), gm::Value(""), gm::Value(-1)})
        EXPECT_EQ(ex_inv_add(inv, nothing, 1).value(), 0);
    EXPECT_EQ(ex_inv_add(inv, "food_bread", 0).value(), 0);
    // One slot: a full stack or another item takes nothing.
    EXPECT_EQ(ex_inv_add_slot(inv, "weapon_iron_sword", 1, 1).value(), 0);
    EXPECT_EQ(ex_inv_add_slot(inv, "food_cheese", 1, 0).value(), 0);
    // Slot 0 holds 1 bread of 20, so 19 of the 50 fit and the call reports just those.
    EXPECT_EQ(ex_inv_add_slot(inv, "food_bread", 50, 0).value(), 19);
    ex_inv_destroy(inv);
}

TEST_F(SlotModel, UniqueItemsGetTheirOwnRecordsAndCountUnderTheirBaseKey) {
    // Taken before the inventory exists, so the comparison at the end shows that destroying the
    // inventory also frees the private item records.
    const int maps = gm::ds_map_count();
    const int inv = ex_inv_create(4);
    ex_inv_add(inv, "weapon_iron_sword", 2);
    ASSERT_TRUE(ex_inv_item_set_unique(inv, 1, "weapon_iron_sword_a"));
    ASSERT_TRUE(ex_inv_item_set_unique(inv, 1, "weapon_iron_sword_b"));
    const int own = gm::to_real(ex_inv_get_item(inv, 1)).to_int();
    EXPECT_NE(own, record("weapon_iron_sword"));
    // The second renaming started from a record that was already unique, so the record's base_key
    // names the key it had just before. The grid's base_key column still holds the shared item
    // key, which is what counting by string relies on.
    EXPECT_EQ(gm::ds_map_find_value(own, "base_key"), gm::Value("weapon_iron_sword_a"));
    EXPECT_EQ(gm::ds_grid_get(slot_grid_of(inv), slot_column::base_key, 1), gm::Value("weapon_iron_sword"));
    // The two swords fill slots 0 and 1, so slot 3 is empty and has no record to make unique.
    EXPECT_FALSE(ex_inv_item_set_unique(inv, 3, "x"));
    EXPECT_EQ(ex_inv_count(inv, "weapon_iron_sword").value(), 2);        // by base key
    EXPECT_EQ(ex_inv_count(inv, record("weapon_iron_sword")).value(), 1);   // by the record's own key
    // The unique record added again: a fresh copy in the new slot, the given one untouched.
    EXPECT_EQ(ex_inv_add(inv, own, 1).value(), 1);
    EXPECT_NE(gm::to_real(ex_inv_get_item(inv, 2)).to_int(), own);
    // The copy is a different map but carries the same key, so counting by the record finds both
    // slot 1 and slot 2.
    EXPECT_EQ(ex_inv_count(inv, own).value(), 2);
    ex_inv_destroy(inv);
    EXPECT_EQ(gm::ds_map_count(), maps);
}

TEST_F(SlotModel, FindAndCountInEachMode) {
    const int inv = ex_inv_create(5);
    ex_inv_add_slot(inv, "food_cheese", 7, 0);
    ex_inv_add_slot(inv, "food_bread", 2, 1);
    ex_inv_add_slot(inv, "food_cheese", 3, 2);
    ex_inv_add_slot(inv, "food_cheese", 12, 3);
    struct find_case {
        gm::Value item;
        int mode;
        int slot;
    };
    // Cheese lies in slots 0, 2 and 3 with amounts 7, 3 and 12. Slot 0 is the first, slot 2 the
    // smallest stack, and slot 3 both the largest and the last, so modes 1 and 3 share an answer
    // here. An empty key finds the free slot 4, and a missing item gives -1.
    const std::vector<find_case> cases = {
        {"food_cheese", 0, 0}, {"food_cheese", 1, 3}, {"food_cheese", 2, 2}, {"food_cheese", 3, 3},
        {"food_cheese", 4, 0}, {"potion_health", 4, -1}, {"potion_health", 0, -1},
        {"", 0, 4},            {record("food_bread"), 1, 1},
    };
    for (const find_case& c : cases) {
        EXPECT_EQ(ex_inv_find(inv, c.item, c.mode), c.slot) << gm::string(c.item) << " mode " << c.mode;
        // A search must leave the grid rows in slot order, because a slot number is also used as a
        // row number.
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(gm::ds_grid_get(slot_grid_of(inv), slot_column::slot_index, row), gm::Value(row));
    }
    EXPECT_EQ(ex_inv_count(inv, "food_cheese").value(), 22);
    EXPECT_EQ(ex_inv_count(inv, "").value(), 0);
    EXPECT_EQ(ex_inv_count(inv, "potion_health").value(), 0);
    // Slot 1 takes 18 to reach 20 and the other 2 go to slot 4, which uses up the last empty slot.
    ex_inv_add(inv, "food_bread", 20);
    EXPECT_EQ(ex_inv_find(inv, "", 0), -1);
    ex_inv_destroy(inv);
}

TEST_F(SlotModel, RemoveSetSortAndSwitchNotifyTheChangedSlotsInOrder) {
    const int inv = ex_inv_create(3);
    ex_inv_add_slot(inv, "food_cheese", 20, 0);
    ex_inv_add_slot(inv, "food_cheese", 20, 2);
    test_recorder_panel& panel = watch(inv);
    struct change_case {
        const char* what;
        // The calls are stored and run later, inside the loop, so that each happens after the
        // recorder has been reset.
        std::function<double()> call;
        double result;
        Slots after;
        std::vector<int> notified;
        int notices = 1;   // change notices the panel hears
    };
    // Removing 25 empties slot 0 and takes 5 from slot 2, leaving 15. Setting 99 is cut to the
    // stack of 20, and an amount of -1 removes the whole stack. Sorting goes by key, with empty
    // slots first when ascending, and refreshes all slots: slot 1 keeps its cheese in the
    // descending sort and is still listed. A switch gives two notices even when both ends are the
    // same inventory.
    const std::vector<change_case> cases = {
        {"remove 25", [&] { return ex_inv_remove(inv, "food_cheese", 25).value(); }, 25,
         {{"", 0}, {"", 0}, {"food_cheese", 15}}, {0, 2}},
        {"remove absent", [&] { return ex_inv_remove(inv, "food_bread", -1).value(); }, 0,
         {{"", 0}, {"", 0}, {"food_cheese", 15}}, {}, 0},
        {"set above a stack", [&] { return ex_inv_set_slot(inv, "food_bread", 99, 0).value(); }, 20,
         {{"food_bread", 20}, {"", 0}, {"food_cheese", 15}}, {0}},
        {"clear an empty slot", [&] { return ex_inv_set_slot(inv, "", 5, 1).value(); }, 0,
         {{"food_bread", 20}, {"", 0}, {"food_cheese", 15}}, {}, 0},
        {"remove slot 0", [&] { return ex_inv_remove_slot(inv, 0, 2).value(); }, 0,
         {{"food_bread", 20}, {"", 0}, {"food_cheese", 15}}, {}, 0},
        {"remove slot more than held", [&] { return ex_inv_remove_slot(inv, 40, 0).value(); }, 20,
         {{"", 0}, {"", 0}, {"food_cheese", 15}}, {0}},
        {"set sword", [&] { return ex_inv_set_slot(inv, "weapon_iron_sword", 1, 0).value(); }, 1,
         {{"weapon_iron_sword", 1}, {"", 0}, {"food_cheese", 15}}, {0}},
        {"sort ascending", [&] { ex_inv_sort(inv, true); return 0.0; }, 0,
         {{"", 0}, {"food_cheese", 15}, {"weapon_iron_sword", 1}}, {0, 1, 2}},
        {"sort descending", [&] { ex_inv_sort(inv, false); return 0.0; }, 0,
         {{"weapon_iron_sword", 1}, {"food_cheese", 15}, {"", 0}}, {0, 1, 2}},
        {"switch with empty", [&] { ex_inv_switch(inv, 0, inv, 2); return 0.0; }, 0,
         {{"", 0}, {"food_cheese", 15}, {"weapon_iron_sword", 1}}, {0, 2}, 2},
        {"remove whole stack", [&] { return ex_inv_remove_slot(inv, -1, 1).value(); }, 15,
         {{"", 0}, {"", 0}, {"weapon_iron_sword", 1}}, {1}},
    };
    for (const change_case& c : cases) {
        panel.refreshed.clear();
        panel.changed = 0;
        EXPECT_EQ(c.call(), c.result) << c.what;
        EXPECT_EQ(contents(inv), c.after) << c.what;
        EXPECT_EQ(panel.refreshed, c.notified) << c.what;
        EXPECT_EQ(panel.changed, c.notices) << c.what;
    }
    EXPECT_EQ(size_of(inv), 1);
    ex_inv_destroy(inv);
}

TEST_F(SlotModel, SwitchingAUniqueItemBetweenInventoriesLeavesOneRecord) {
    const int maps = gm::ds_map_count();
    const int a = ex_inv_create(2), b = ex_inv_create(2);
    ex_inv_add(a, "weapon_iron_sword", 1);
    ex_inv_item_set_unique(a, 0, "weapon_iron_sword_named");
    // Switching with an empty slot acts as a move: the private record goes along with the item,
    // and a leftover copy would show in the map count below.
    ex_inv_switch(a, 0, b, 1);
    EXPECT_EQ(key_at(a, 0), "");
    EXPECT_EQ(key_at(b, 1), "weapon_iron_sword_named");
    EXPECT_EQ(size_of(a), 0);
    EXPECT_EQ(size_of(b), 1);
    EXPECT_EQ(gm::ds_map_count(), maps + 2 + 1);   // two inventories and one private record
    ex_inv_switch(b, 1, b, 1);                     // with itself: still one record
    EXPECT_EQ(gm::ds_map_count(), maps + 3);
    ex_inv_destroy(a);
    ex_inv_destroy(b);
    EXPECT_EQ(gm::ds_map_count(), maps);
}

TEST_F(SlotModel, PanelThatDoesNotListenStillRedrawsItsSlots) {
    const int inv = ex_inv_create(2);
    test_recorder_panel& panel = watch(inv);
    // Switches off only the change notice; refreshes still arrive by their own event.
    panel.inventory_changed_callback = false;
    panel.refreshed.clear();
    ex_inv_add(inv, "food_bread", 3);
    // The recorder logs refreshes only after its first change notice, so this also shows that one
    // arrived while the panel was being created.
    EXPECT_EQ(panel.refreshed, std::vector<int>{0});
    EXPECT_EQ(panel.changed, 0);
    ex_inv_destroy(inv);
}

TEST_F(SlotModel, RecipesMatchTheirIngredientsInAnyOrder) {
    global.crafting_recipes = gm::ds_list_create();
    craft_add_recipe("weapon_flame_sword", 1, {"weapon_iron_sword", "weapon_fire_arrow", "weapon_fire_arrow", "weapon_fire_arrow"});
    craft_add_recipe("potion_health", 2, {"food_cheese", "food_bread"});
    craft_add_recipe("potion_mana", 2, {"food_carrot", "food_cheese"});
    craft_add_recipe("potion_stamina", 2, {"food_bread", "food_fish"});
    craft_add_recipe("potion_other", 5, {"food_bread", "food_cheese"});   // the first added wins
    struct recipe_case {
        std::vector<const char*> given;
        const char* result;
    };
    // Ingredients are matched with their multiplicity: two arrows where the recipe wants three
    // find nothing, and neither does a list with one item too many.
    const std::vector<recipe_case> cases = {
        {{"food_bread", "food_cheese"}, "potion_health"},
        {{"food_cheese", "food_bread"}, "potion_health"},
        {{"weapon_fire_arrow", "weapon_iron_sword", "weapon_fire_arrow", "weapon_fire_arrow"}, "weapon_flame_sword"},
        {{"weapon_fire_arrow", "weapon_iron_sword", "weapon_fire_arrow"}, nullptr},
        {{"food_cheese"}, nullptr},
        {{"food_cheese", "food_bread", "food_fish"}, nullptr},
        {{}, nullptr},
    };
    for (const recipe_case& c : cases) {
        const int list = gm::ds_list_create();
        for (const char* key : c.given) gm::ds_list_add(list, key);
        const int recipe = craft_find_recipe(list);
        if (c.result) {
            ASSERT_GE(recipe, 0);
            EXPECT_EQ(gm::ds_map_find_value(recipe, "result_key"), gm::Value(c.result));
        } else {
            EXPECT_EQ(recipe, -1);
        }
        // The search leaves the caller's list sorted by key, so cheese, bread comes back as bread,
        // cheese.
        for (int i = 1; i < gm::ds_list_size(list); ++i)
            EXPECT_LE(gm::ds_list_find_value(list, i - 1).as_string(), gm::ds_list_find_value(list, i).as_string());
        gm::ds_list_destroy(list);
    }
    gm::ds_list_destroy(global.crafting_recipes);
    // Marks the list as absent, so the lookup below doesn't reach for the id just destroyed.
    global.crafting_recipes = -1;
    const int list = gm::ds_list_create();
    gm::ds_list_add(list, "food_cheese");
    EXPECT_EQ(craft_find_recipe(list), -1);   // no recipe list at all
    gm::ds_list_destroy(list);
}

}  // namespace
