/*
 * Lays out the title's menu texts from two tables and scatters twinkles around the logo. Creation
 * writes each row into the member it points at and measures it where asked, with the menu font set
 * for the whole of that work. It also arms alarm 0, which makes one twinkle per firing and rearms
 * itself while the title screen is showing.
 */
#include "frontend/obj_title.h"

#include <array>

#include "frontend/title_screens.h"
#include "runtime/platform/draw_state.h"
#include "runtime/random.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

// The row names its target by pointer to member, so the tables can be constant and the title being
// created is supplied when they are applied.
struct LayoutRow {
    MenuText obj_title::*element;
    const char* text;
    double x, y;
    bool measured;   // headings other than the title's and the quit question are not
};

constexpr std::array<LayoutRow, 4> title_layout{{
    {&obj_title::title_logo, "VERTILOOM", 180, 50, true},
    {&obj_title::title_options1, "PLAY", 100, 300, true},
    {&obj_title::title_options2, "OPTIONS", 530, 300, true},
    {&obj_title::title_options3, "QUIT", 330, 500, true},
}};

constexpr std::array<LayoutRow, 18> menu_layout{{
    {&obj_title::options_logo, "OPTIONS", 280, 30, false},
    {&obj_title::options_options1, "VIDEO", 320, 140, true},
    {&obj_title::options_options2, "AUDIO", 320, 240, true},
    {&obj_title::options_options3, "INPUT", 320, 342, true},
    {&obj_title::options_options4, "BACK", 320, 450, true},
    {&obj_title::quit_logo, "QUIT", 339, 35, false},
    {&obj_title::quit_options1, "ARE YOU SURE?", 230, 150, true},
    {&obj_title::quit_options2, "YES", 240, 340, true},
    {&obj_title::quit_options3, "NO", 510, 340, true},
    {&obj_title::audio_logo, "AUDIO", 310, 35, false},
    {&obj_title::audio_options1, "SOUND FX ", 130, 134, true},
    {&obj_title::audio_options2, "SOUND FX VOLUME", 130, 224, true},
    {&obj_title::audio_options3, "MUSIC", 130, 302, true},
    {&obj_title::audio_options4, "MUSIC VOLUME", 130, 384, true},
    {&obj_title::audio_options5, "BACK", 130, 464, true},
    {&obj_title::video_logo, "VIDEO", 310, 35, false},
    {&obj_title::video_options1, "FULL SCREEN", 230, 230, true},
    {&obj_title::video_options2, "BACK", 330, 320, true},
}};

}  // namespace

void obj_title::pre_create() {
    // The title room places a title each time it starts; the one kept from the previous
    // visit carries the menus, so a newly placed one stands down before it begins.
    gm::Instance* kept = gm::first_of(obj_index::obj_title);
    // When the title found is this very one, there is no earlier title and it stays.
    if (kept && kept != this) instance_destroy();
}

void obj_title::create() {
    // Measuring uses the current font, so the menu font must be set before the first row is laid
    // out.
    gm::draw_set_font(menu_font);
    auto lay_out = [this](const LayoutRow& row) {
        MenuText& element = this->*row.element;
        element.text = row.text;
        element.x = row.x;
        element.y = row.y;
        // A row that is not measured keeps its size of 0, so it cannot serve for hovering or an
        // outline.
        if (row.measured) measure_menu_text(element);
    };
    for (const LayoutRow& row : title_layout) lay_out(row);
    speed_of_twinkles = 30;
    spacer_around_logo = 20;
    alarm[0] = speed_of_twinkles;
    for (const LayoutRow& row : menu_layout) lay_out(row);
    gm::draw_set_font(font_after_menu);
}

void obj_title::alarm_event(int n) {
    // Leaving here does not rearm the alarm, so twinkles stop once it fires on another screen,
    // until something sets it again.
    if (n != 0 || screen_displaying != screen_title) return;
    // The small twinkle is listed four times in five, which makes the big one a one in five
    // chance.
    star = gm::choose({real(obj_index::obj_twinkle_big), real(obj_index::obj_twinkle_small),
                       real(obj_index::obj_twinkle_small), real(obj_index::obj_twinkle_small),
                       real(obj_index::obj_twinkle_small)});
    gm::randomize();
    // The area is the logo's box widened by the spacer: with the logo at x 180 and a spacer of 20,
    // it starts at 160 and ends 20 past the logo's right edge.
    xpos = gm::random_range(title_logo.x - spacer_around_logo,
                            title_logo.x + title_logo.x_length + spacer_around_logo);
    ypos = gm::random_range(title_logo.y - spacer_around_logo,
                            title_logo.y + title_logo.y_height + spacer_around_logo);
    gm::instance_create_depth(xpos, ypos, 0, static_cast<int>(star.v));
    alarm[0] = speed_of_twinkles;
}
