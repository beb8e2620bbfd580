// The demonstration room driven by scripted mouse and keys: presses, naming, equipment,
// crafting and the save and load keys.
#include "inventory/obj_inv_controller.h"

#include <gtest/gtest.h>

#include "../runtime/console_capture.h"
#include "../runtime/temp_folders.h"
#include "assets/assets.h"
#include "inventory/inv_basic_panels.h"
#include "inventory/inv_crafting.h"
#include "inventory/inv_equipment.h"
#include "inventory/inventory_demo_room.h"
#include "inventory/item_database.h"
#include "inventory/slot_inventory.h"
#include "runtime/dialogs.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/encoding.h"
#include "runtime/input.h"
#include "runtime/number_text.h"
#include "runtime/platform/font.h"
#include "runtime/platform/platform.h"
#include "runtime/random.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "game/game_setup.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"

namespace {

using Stack = std::pair<std::string, double>;
// An empty slot reads back as an empty key with amount 0, so this one value serves both to set up
// a slot and to compare it.
const Stack none{"", 0};

// The platform is started once for the suite, while the item tables, the world, the input and both
// global stores are set up anew for each test. Tests act through fed mouse and key events followed
// by frames, and use put and stack to set and read inventories directly.
class DemoRoom : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gm::platform_init(true)); }
    static void TearDownTestSuite() { gm::platform_shutdown(); }

    void SetUp() override {
        const char* header = "key,name,stack_size,category,defense,sprite,image\nstring,string,real,string,real,string,real\n";
        TempFolders::put(folders_.program("inv_armor.csv"), std::string(header) +
                         "armor_iron_helmet,Iron Helmet,1,helmet,2,spr_inv_items,1\n"
                         "armor_iron_cuirass,Iron Cuirass,1,cuirass,3,spr_inv_items,3\n"
                         "armor_iron_boots,Iron Boots,1,boots,1.5,spr_inv_items,5\n"
                         "armor_iron_shield,Iron Shield,1,shield,3,spr_inv_items,7\n");
        TempFolders::put(folders_.program("inv_food.csv"), std::string(header) +
                         "food_bread,Bread,20,,,spr_inv_items,8\nfood_cheese,Cheese,20,,,spr_inv_items,9\n");
        TempFolders::put(folders_.program("inv_potions.csv"), std::string(header) +
                         "potion_health,Health Potion,10,,,spr_inv_items,13\n");
        // The sword's category is blank and yet two equipment slots take it, so a slot cannot
        // decide by category alone; the odd item, equally blank, must fit nowhere.
        TempFolders::put(folders_.program("inv_weapons.csv"), std::string(header) +
                         "weapon_iron_sword,Iron Sword,1,,,spr_inv_items,16\nwandless,Odd Thing,5,,,spr_inv_items,12\n");
        // World, input and both stores are cleared before anything is registered, and the room
        // begins only after the tables are on disk and the renderer is set.
        gm::world().reset();
        gm::input_reset();
        myglobal = myglobal_store{};
        global = global_store{};
        gm::random_set_deterministic(true);
        game_register();
        assets_register();
        gm::set_renderer(&gm::platform_renderer());
        gm::game_begin(inventory_demo_room());
        point(900, 560);
        step(2);
    }
    void TearDown() override {
        // The handlers capture local variables of the test body by reference, and those are gone
        // by the time this runs, so the handlers must not stay installed.
        gm::dialogs_set_handlers({});
        gm::world().reset();
        gm::input_reset();
        gm::font_store_clear();
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) gm::step_frame();
    }
    static void point(double x, double y) { gm::feed_mouse_move(x, y); }
    // Looks the controller up at each call. A test that restarts the room has to call it again
    // afterwards, because a reference taken before belongs to the old room.
    static obj_inv_controller& demo() { return *gm::first_of<obj_inv_controller>(obj_index::obj_inv_controller); }
    static obj_inv_slot& slot(int panel, int n) { return *slot_at(*gm::find<obj_inv_panel>(panel), n); }
    // A press of the button over the slot, with the modifier key held when given.
    static void press(obj_inv_slot& s, int button, int modifier = gm::vk_nokey) {
        // The pointer rests inside the slot for one frame before the button goes down, and press
        // and release each get a frame of their own. The modifier is down before the button and
        // comes up only after the frame of the press, so it is held for the whole of it.
        point((s.x + 16).value(), (s.y + 16).value());
        if (modifier != gm::vk_nokey) gm::feed_key_down(modifier);
        step();
        gm::feed_mouse_button(button, true);
        step();
        gm::feed_mouse_button(button, false);
        if (modifier != gm::vk_nokey) gm::feed_key_up(modifier);
        step();
    }
    // Down and up each get a frame, so two calls in a row count as two separate presses.
    static void key(int vk) {
        gm::feed_key_down(vk);
        step();
        gm::feed_key_up(vk);
        step();
    }
    static Stack stack(int inventory, int n) {
        return {ex_inv_get_key(inventory, n).as_string(), gm::to_real(ex_inv_get_amount(inventory, n)).value()};
    }
    // Writes straight into the inventory without a press, which lets a test set up states that the
    // hand might refuse.
    static void put(int inventory, int n, const Stack& s) { ex_inv_set_slot(inventory, s.first, s.second, n); }
    // Clears slot by slot up to the inventory's own max_size and keeps the inventory itself, so
    // its id and the panel showing it stay valid.
    static void empty_all(int inventory) {
        const int n = gm::to_real(gm::ds_map_find_value(inventory, "max_size")).to_int();
        for (int i = 0; i < n; ++i) ex_inv_set_slot(inventory, "", 0, i);
    }

    TempFolders folders_;
};

// Each case fills one bag slot and the hand, makes a single press and compares both sides
// afterwards, so an item lost or doubled on the way shows up.
TEST_F(DemoRoom, PressesMoveMergeSplitAndSwapThroughTheHand) {
    struct press_case {
        const char* what;
        int button;
        int modifier;
        Stack slot_before, hand_before, slot_after, hand_after;
    };
    // A potion stack holds 10, so topping up 8 with 5 fills the slot to 10 and leaves 13 - 10 = 3
    // in the hand. Taking half of an odd stack gives the hand the larger part: of 5 it gets 3 and
    // the slot keeps 2, and of a single item it gets that one. A right press with a full hand lays
    // down one item, and does nothing on a different item.
    const std::vector<press_case> cases = {
        {"pick up", gm::mb_left, 0, {"potion_health", 7}, none, none, {"potion_health", 7}},
        {"put down", gm::mb_left, 0, none, {"potion_health", 7}, {"potion_health", 7}, none},
        {"swap", gm::mb_left, 0, {"food_cheese", 2}, {"food_bread", 3}, {"food_bread", 3}, {"food_cheese", 2}},
        {"top up", gm::mb_left, 0, {"potion_health", 8}, {"potion_health", 5}, {"potion_health", 10}, {"potion_health", 3}},
        {"full stack", gm::mb_left, 0, {"potion_health", 10}, {"potion_health", 5}, {"potion_health", 10}, {"potion_health", 5}},
        {"empty on empty", gm::mb_left, 0, none, none, none, none},
        {"drop one", gm::mb_right, 0, none, {"potion_health", 5}, {"potion_health", 1}, {"potion_health", 4}},
        {"drop another", gm::mb_right, 0, {"potion_health", 1}, {"potion_health", 4}, {"potion_health", 2}, {"potion_health", 3}},
        {"take half", gm::mb_right, 0, {"potion_health", 5}, none, {"potion_health", 2}, {"potion_health", 3}},
        {"take the last", gm::mb_right, 0, {"potion_health", 1}, none, none, {"potion_health", 1}},
        {"other item", gm::mb_right, 0, {"food_cheese", 2}, {"food_bread", 3}, {"food_cheese", 2}, {"food_bread", 3}},
        {"right empty on empty", gm::mb_right, 0, none, none, none, none},
        {"control adds one", gm::mb_left, gm::vk_control, {"food_cheese", 2}, none, {"food_cheese", 3}, none},
        {"control on empty", gm::mb_left, gm::vk_control, none, none, none, none},
    };
    obj_inv_controller& c = demo();
    for (const press_case& p : cases) {
        // With all other slots empty, the bag's "size" can only be 1 or 0 after the press.
        empty_all(c.bag_inv);
        put(c.bag_inv, 7, p.slot_before);
        put(c.mouse_inv, 0, p.hand_before);
        press(slot(c.bag_panel, 7), p.button, p.modifier);
        EXPECT_EQ(stack(c.bag_inv, 7), p.slot_after) << p.what;
        EXPECT_EQ(stack(c.mouse_inv, 0), p.hand_after) << p.what;
        // "size" counts used slots and not items: 7 potions in one slot make 1.
        EXPECT_EQ(gm::to_real(gm::ds_map_find_value(c.bag_inv, "size")).value(), p.slot_after.second > 0 ? 1 : 0) << p.what;
        // The hand shows its stack at the pointer and nothing when empty.
        EXPECT_EQ(held_slot()->visible, p.hand_after.second > 0) << p.what;
    }
}

TEST_F(DemoRoom, ShiftPressNamesAnItemUnique) {
    int prompts = 0;
    // No text is ever assigned to this answer, and the item must still end up with the fallback
    // name offered in the prompt.
    std::string answer;
    gm::DialogHandlers handlers;
    handlers.get_string = [&](const std::string& prompt, const std::string& fallback) {
        ++prompts;
        EXPECT_EQ(prompt, "Name your unique item");
        EXPECT_EQ(fallback, "unique Cheese");
        return answer;
    };
    gm::dialogs_set_handlers(handlers);
    obj_inv_controller& c = demo();
    empty_all(c.bag_inv);
    press(slot(c.bag_panel, 3), gm::mb_left, gm::vk_shift);
    EXPECT_EQ(prompts, 0);   // an empty slot asks nothing
    put(c.bag_inv, 3, {"food_cheese", 4});
    press(slot(c.bag_panel, 3), gm::mb_left, gm::vk_shift);
    EXPECT_EQ(prompts, 1);
    // The unique key is the base key, an underscore and the MD5 of the chosen name, so the same
    // name on the same item gives the same key.
    const std::string key = "food_cheese_" + gm::md5_string_unicode("unique Cheese");
    EXPECT_EQ(stack(c.bag_inv, 3), (Stack{key, 4}));
    EXPECT_EQ(gm::ds_map_find_value(slot(c.bag_panel, 3).item, "name"), gm::Value("unique Cheese"));
    // The database's record keeps its name: the unique item has a record of its own, and a rename
    // written here would show on other cheese that shares this one.
    EXPECT_EQ(gm::ds_map_find_value(gm::to_real(ex_db_get(global, "food_cheese")).to_int(), "name"), gm::Value("Cheese"));
}

TEST_F(DemoRoom, EquipmentSlotsAcceptOnlyTheirKindAndAddUpTheArmour) {
    obj_inv_controller& c = demo();
    obj_inv_equipment& e = *gm::find<obj_inv_equipment>(c.equipment_panel);
    // Slot numbers within the equipment panel; left and right are the two slots that take a shield
    // or a sword alike.
    const int helmet = 0, body = 1, left = 2, right = 3, feet = 4;
    struct accept_row {
        const char* held;
        std::vector<int> accepted_by;
    };
    const std::vector<accept_row> matrix = {
        {"armor_iron_helmet", {helmet}},      {"armor_iron_cuirass", {body}},
        {"armor_iron_boots", {feet}},         {"armor_iron_shield", {left, right}},
        {"weapon_iron_sword", {left, right}}, {"food_cheese", {}},
        {"potion_health", {}},                {"wandless", {}},
    };
    // Tries every item in every slot, 8 times 5 presses, so a wrong acceptance is caught as surely
    // as a wrong refusal.
    for (const accept_row& row : matrix)
        for (int n = 0; n < 5; ++n) {
            // The slot must be empty for each try, or an accepted item would swap with the one
            // left by the try before. The hand needs no clearing, since the next line overwrites
            // it.
            empty_all(c.equipment_inv);
            put(c.mouse_inv, 0, {row.held, 1});
            press(slot(c.equipment_panel, n), gm::mb_left);
            const bool accepted = std::find(row.accepted_by.begin(), row.accepted_by.end(), n) != row.accepted_by.end();
            const Stack held{row.held, 1};
            // Both ends are compared: an accepted item has left the hand, and a refused one is
            // still in it and not in the slot.
            EXPECT_EQ(stack(c.equipment_inv, n), accepted ? held : none) << row.held << " in slot " << n;
            EXPECT_EQ(stack(c.mouse_inv, 0), accepted ? none : held) << row.held << " in slot " << n;
        }
    // An empty hand takes anything out; a fitting helmet swaps with the one worn.
    empty_all(c.mouse_inv);
    put(c.equipment_inv, helmet, {"armor_iron_helmet", 1});
    // The worn helmet gets a key of its own, because a swap of two identical helmets would look
    // the same as no swap at all.
    ex_inv_item_set_unique(c.equipment_inv, helmet, "armor_iron_helmet_worn");
    put(c.mouse_inv, 0, {"armor_iron_helmet", 1});
    press(slot(c.equipment_panel, helmet), gm::mb_left);
    EXPECT_EQ(stack(c.mouse_inv, 0), (Stack{"armor_iron_helmet_worn", 1}));
    press(slot(c.equipment_panel, helmet), gm::mb_left);   // the named one fits too
    EXPECT_EQ(stack(c.equipment_inv, helmet), (Stack{"armor_iron_helmet_worn", 1}));
    EXPECT_EQ(stack(c.mouse_inv, 0), (Stack{"armor_iron_helmet", 1}));

    struct armour_case {
        std::vector<Stack> worn;   // by slot
        const char* text;
    };
    // The rating is the sum of the worn items' defense: helmet 2 and cuirass 3 make 5, and the
    // sword with its blank defense adds nothing. A whole sum prints without decimals and any other
    // with two, so 2 + 1.5 reads 3.50.
    const std::vector<armour_case> ratings = {
        {{none, none, none, none, none}, "Armor: 0"},
        {{{"armor_iron_helmet", 1}, {"armor_iron_cuirass", 1}, {"weapon_iron_sword", 1}, none, none}, "Armor: 5"},
        {{none, none, none, none, {"armor_iron_boots", 1}}, "Armor: 1.50"},
        {{{"armor_iron_helmet", 1}, none, none, none, {"armor_iron_boots", 1}}, "Armor: 3.50"},
    };
    for (const armour_case& r : ratings) {
        // All five slots are written each round, the empty ones too, so nothing worn in the round
        // before counts again.
        for (int n = 0; n < 5; ++n) put(c.equipment_inv, n, r.worn[n]);
        // No frame runs between filling the slots and this check, so the rating must be current as
        // soon as the slots change.
        EXPECT_EQ("Armor: " + gm::string(e.armor_rating), r.text);
    }
}

TEST_F(DemoRoom, TakingTheProductUsesUpOneOfEachIngredient) {
    obj_inv_controller& c = demo();
    obj_inv_crafting& panel = *gm::find<obj_inv_crafting>(c.crafting_panel);
    obj_inv_slot& result = *gm::find<obj_inv_slot>(panel.result_slot);
    empty_all(c.mouse_inv);
    // The ingredients lie in slots 2 and 0 with a gap between them, and the product must still
    // appear in slot 4, before any frame has run.
    put(c.crafting_inv, 2, {"food_cheese", 5});
    put(c.crafting_inv, 0, {"food_bread", 5});
    EXPECT_EQ(stack(c.crafting_inv, 4), (Stack{"potion_health", 2}));
    // Each take moves 2 potions and uses one cheese and one bread. The fifth brings the hand to
    // 10, a full stack, just as both ingredients reach 0.
    for (int take = 1; take <= 5; ++take) {
        press(result, gm::mb_left);
        EXPECT_EQ(stack(c.mouse_inv, 0), (Stack{"potion_health", 2.0 * take}));
        EXPECT_EQ(stack(c.crafting_inv, 2).second, 5 - take);
    }
    EXPECT_EQ(stack(c.crafting_inv, 0), none);
    EXPECT_EQ(stack(c.crafting_inv, 4), none);
    // A full hand takes nothing; a press on the empty result slot does nothing.
    put(c.crafting_inv, 1, {"food_cheese", 1});
    // Fresh ingredients make a product again while the hand still holds 10 potions, so there is no
    // room for 2 more and the ingredients must stay.
    put(c.crafting_inv, 3, {"food_bread", 1});
    press(result, gm::mb_left);
    press(result, gm::mb_right);
    EXPECT_EQ(stack(c.mouse_inv, 0), (Stack{"potion_health", 10}));
    EXPECT_EQ(stack(c.crafting_inv, 1), (Stack{"food_cheese", 1}));
    // A third item breaks the recipe; nothing can be laid into the result slot by hand.
    put(c.crafting_inv, 0, {"weapon_iron_sword", 1});
    // Cheese and bread still lie in slots 1 and 3; the sword beside them is enough to empty the
    // result slot.
    EXPECT_EQ(stack(c.crafting_inv, 4), none);
    press(result, gm::mb_left);
    EXPECT_EQ(stack(c.crafting_inv, 4), none);
    EXPECT_EQ(stack(c.mouse_inv, 0), (Stack{"potion_health", 10}));
}

// The product (2 potions, whose stack holds 10) goes into the hand only when the hand can
// hold it all, a full stack included; otherwise the press moves nothing and uses up nothing,
// where a partial take would lose the rest of the product.
TEST_F(DemoRoom, TheProductIsTakenOnlyWhenTheHandHoldsItAll) {
    obj_inv_controller& c = demo();
    obj_inv_slot& result = *gm::find<obj_inv_slot>(gm::find<obj_inv_crafting>(c.crafting_panel)->result_slot);
    struct hand_case {
        Stack held;
        bool taken;
    };
    // The limit lies between 8 and 9 potions: 8 + 2 = 10 just fits the stack, while 9 + 2 = 11
    // does not. Bread is refused because it is another item, however few the hand holds.
    const hand_case cases[] = {
        {none, true},
        {{"potion_health", 7}, true},
        {{"potion_health", 8}, true},   // exactly a full stack
        {{"potion_health", 9}, false},
        {{"potion_health", 10}, false},
        {{"food_bread", 1}, false},
    };
    for (const hand_case& h : cases) {
        const std::string what = h.held.first + " x" + gm::string(gm::real(h.held.second));
        // Ingredients left from the case before are cleared first, so each case starts from
        // exactly 3 and 3.
        empty_all(c.crafting_inv);
        put(c.mouse_inv, 0, h.held);
        put(c.crafting_inv, 0, {"food_cheese", 3});
        put(c.crafting_inv, 1, {"food_bread", 3});
        press(result, gm::mb_left);
        const Stack hand_after = h.taken ? Stack{"potion_health", h.held.second + 2} : h.held;
        EXPECT_EQ(stack(c.mouse_inv, 0), hand_after) << what;
        EXPECT_EQ(stack(c.crafting_inv, 0).second, h.taken ? 2 : 3) << what;
        EXPECT_EQ(stack(c.crafting_inv, 1).second, h.taken ? 2 : 3) << what;
        // The result slot shows 2 potions either way: after a take the remaining 2 and 2 still
        // match the recipe and the product is laid out again, and after a refusal it never left.
        EXPECT_EQ(stack(c.crafting_inv, 4), (Stack{"potion_health", 2})) << what;
    }
}

TEST_F(DemoRoom, SaveAndLoadKeysKeepTheBagUnlessTheFileReadsWhole) {
    std::string chosen;
    gm::DialogHandlers handlers;
    handlers.get_save_filename = [&](const std::string& filter, const std::string&) {
        EXPECT_EQ(filter, "inventory files|*");
        return chosen;
    };
    // Save and load share one variable for the chosen file, so a test steers both dialogs by
    // setting it before the key press.
    handlers.get_open_filename = [&](const std::string&, const std::string&) { return chosen; };
    gm::dialogs_set_handlers(handlers);
    obj_inv_controller& c = demo();
    const std::string path = folders_.outside("bag.inv");
    std::vector<Stack> saved;
    // A copy of the bag's starting contents, taken before any key is pressed; the loaded bag is
    // compared with it after the live one has been emptied.
    for (int n = 0; n < 30; ++n) saved.push_back(stack(c.bag_inv, n));

    chosen.clear();   // cancelled dialogs
    key('S');
    key('L');
    EXPECT_FALSE(TempFolders::exists(path));

    chosen = path;
    key('S');
    ASSERT_TRUE(TempFolders::exists(path));
    // Emptied so that the comparison after loading can only succeed with what came from the file.
    empty_all(c.bag_inv);
    const int old_panel = c.bag_panel;
    key('L');
    // A successful load puts a new panel in place of the old one, so ids must be read again from
    // the controller; the count below makes sure the old bag object is gone.
    EXPECT_NE(c.bag_panel, old_panel);
    for (int n = 0; n < 30; ++n) EXPECT_EQ(stack(c.bag_inv, n), saved[n]) << n;
    EXPECT_EQ(gm::instance_number(obj_index::obj_inv_bag), 1);

    // An empty file, a JSON object without its items, and text that is no JSON. Unchanged ids of
    // both inventory and panel show that the old bag was not replaced, even by an equal one.
    for (const char* bad : {"", "{\"max_size\":3}", "garbage"}) {
        TempFolders::put(path, bad);
        const int bag = c.bag_inv, panel = c.bag_panel;
        ConsoleCapture console;
        key('L');
        EXPECT_EQ(c.bag_inv, bag);
        EXPECT_EQ(c.bag_panel, panel);
        EXPECT_TRUE(console.saw("the bag is kept")) << bad;
    }
    // A chosen file that does not exist must leave the bag alone as well.
    chosen = folders_.outside("missing.inv");
    key('L');
    EXPECT_EQ(stack(c.bag_inv, 0), saved[0]);
}

TEST_F(DemoRoom, RestartKeepsTheRecipesAndOneHand) {
    EXPECT_EQ(gm::instance_number(obj_index::obj_inv_mouse), 1);
    // Compared again after the restart: were the recipes added a second time to the same list, it
    // would hold 8.
    EXPECT_EQ(gm::ds_list_size(global.crafting_recipes), 4);
    const int maps = gm::ds_map_count();
    key('R');
    step();
    EXPECT_EQ(gm::instance_number(obj_index::obj_inv_mouse), 1);
    // One slot for the hand, 30 for the bag, and 5 each for equipment and crafting are among
    // these. Slots surviving from the old room would push the count above the sum.
    EXPECT_EQ(gm::instance_number(obj_index::obj_inv_slot), 1 + 30 + 10 + 5 + 5);
    EXPECT_EQ(gm::ds_list_size(global.crafting_recipes), 4);
    EXPECT_EQ(gm::ds_map_count(), maps);   // the old inventories went with the old room
    obj_inv_controller& c = demo();
    // The restarted bag is not expected to hold particular items; each used slot must hold at
    // least 1 and no more than its item's stack size, so bread may count from 1 to 20.
    for (int n = 0; n < 30; ++n) {
        const Stack s = stack(c.bag_inv, n);
        if (s.first.empty()) continue;
        EXPECT_GE(s.second, 1);
        EXPECT_LE(s.second, gm::to_real(gm::ds_map_find_value(gm::to_real(ex_db_get(global, s.first)).to_int(), "stack_size")).value());
    }
    for (int n = 0; n < 5; ++n) EXPECT_EQ(stack(c.crafting_inv, n), none);
}

}  // namespace
