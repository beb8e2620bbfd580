#pragma once
// The score and cash panel of the older global store: two lines of text in the GUI layer.

#include <string>
#include <vector>

#include "runtime/instance.h"

namespace score {
std::vector<std::string> panel_lines(gm::real playerscore, gm::real playercash);
}  // namespace score

class obj_information : public gm::Instance {
public:
    void draw_gui() override;
};
