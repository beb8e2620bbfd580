/*
 * Keeps the wording of the panel apart from its drawing: panel_lines only builds texts, and
 * draw_gui places them downward from (120, 24), 12 pixels apart.
 */
#include "score/score_panel.h"

#include "runtime/number_text.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/strings.h"
#include "startup/global_store.h"

namespace score {

std::vector<std::string> panel_lines(gm::real playerscore, gm::real playercash) {
    return {"Score :- " + gm::string(playerscore), "Cash :- " + gm::string(playercash)};
}

}  // namespace score

void obj_information::draw_gui() {
    const std::vector<std::string> lines = score::panel_lines(global.playerscore, global.playercash);
    // Colour and font carry over from earlier drawing, so both are set first.
    gm::draw_set_colour(16777215);
    gm::draw_set_font(0);
    const gm::real y_spacing = 12, x_pos = 120;
    gm::real y_pos = 24;
    for (const std::string& line : lines) {
        gm::draw_text(x_pos, y_pos, gm::string_hash_to_newline(line));
        y_pos += y_spacing;
    }
}
