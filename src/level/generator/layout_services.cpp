/*
 * Passes the layout loop's two requests on, to the template builder and to the block rule chain,
 * which is handed a small set of values rather than the generator.
 */
#include "level/generator/layout_services.h"

#include "level/generator/block_rule_chain.h"
#include "level/generator/choice_source.h"
#include "startup/myglobal_store.h"
#include "level/generator/obj_generate_level.h"
#include "level/templates/build_rooms.h"

void build_block_templates() { build_rooms(myglobal.block_templates); }

void choose_block_number(obj_generate_level& self) {
    // newbaseroomnumber and leftsidepicked go in as well as out, so what the block before left in
    // them is there for the chain to read.
    block_rule_vars vars{self.row,          self.column,           self.baseroomnumber, self.numberabove,
                         self.numbertoleft, self.newbaseroomnumber, self.leftsidepicked};
    runtime_choice_source choices;
    block_rule_chain(vars, choices);
    self.newbaseroomnumber = vars.newbaseroomnumber;
    self.leftsidepicked = vars.leftsidepicked;
}
