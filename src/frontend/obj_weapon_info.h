#pragma once
// The weapon panel: three lines at the top left of the GUI layer naming the selected weapon,
// its damage and its ammunition, shown once the player has picked up a weapon.

#include <string>
#include <vector>

#include "runtime/instance.h"

// The panel's lines for the selected weapon as they stand now: empty before the first
// pick-up or with no weapon selected.
std::vector<std::string> weapon_panel_lines();

class obj_weapon_info : public gm::Instance {
public:
    void draw_gui() override;
};

void define_weapon_info();
