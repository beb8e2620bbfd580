/*
 * Measures, draws and hit-tests one menu text at a time. A text has to be measured before its
 * hover box or outline means anything, and with the font it will be drawn in, since the stored
 * size is reused by both.
 */
#include "frontend/menu_text.h"

#include "runtime/input.h"
#include "runtime/point_tests.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_text.h"
#include "runtime/rooms.h"
#include "runtime/strings.h"

void measure_menu_text(MenuText& element) {
    // The conversion of hashes to line breaks is the same as in drawing, so a text of several
    // lines gets its full height.
    std::string shown = gm::string_hash_to_newline(element.text);
    element.x_length = gm::string_width(shown);
    element.y_height = gm::string_height(shown);
}

// The suffix is not part of the measured size, so it widens neither the hover box nor the outline.
void draw_menu_text(const MenuText& element, const std::string& suffix) {
    gm::draw_text_ext_transformed_colour(element.x, element.y,
                                         gm::string_hash_to_newline(element.text + suffix), 1,
                                         gm::room_width(), 1, 1, 0, menu_white, menu_white,
                                         menu_white, menu_red, 1);
}

// A text at x 100 with a length of 80 answers from 100 to 180. An unmeasured text has size 0,
// which leaves a single point.
bool menu_text_hovered(const MenuText& element) {
    return gm::point_in_rectangle(gm::mouse_x(), gm::mouse_y(), element.x, element.y,
                                  element.x + element.x_length, element.y + element.y_height);
}

void draw_menu_outline(const MenuText& element, gm::real margin) {
    gm::draw_rectangle_colour(element.x - margin, element.y, element.x + element.x_length + margin,
                              element.y + element.y_height, menu_white, menu_white, menu_white,
                              menu_red, true);
}
