// The menu font against the title's fixed text positions: everything must show whole.

#include <vector>

#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/sprites.h"
#include "assets/sprite_index.h"
#include "title_world.h"

TEST_F(TitleWorld, EveryMenuTextFitsInTheRoom) {
    obj_title& t = *title();
    // Widths and heights are measured in whichever font is currently set, so the menu font has to
    // be selected before the first call of the lambda.
    gm::draw_set_font(menu_font);
    auto whole = [](const MenuText& text, const std::string& suffix = "") {
        gm::real width = gm::string_width(text.text + suffix);
        gm::real height = gm::string_height(text.text + suffix);
        // A text that measures nothing would pass both upper bounds, so the width must also be
        // above zero.
        EXPECT_GT(width.v, 0) << text.text;
        EXPECT_LE((text.x + width).v, gm::room_width().v) << text.text << suffix;
        EXPECT_LE((text.y + height).v, gm::room_height().v) << text.text << suffix;
    };
    for (const MenuText* text :
         {&t.title_logo, &t.title_options1, &t.title_options2, &t.title_options3, &t.options_logo,
          &t.options_options1, &t.options_options2, &t.options_options3, &t.options_options4,
          &t.quit_logo, &t.quit_options1, &t.quit_options2, &t.quit_options3, &t.audio_logo,
          &t.audio_options1, &t.audio_options3, &t.audio_options5, &t.video_logo,
          &t.video_options1, &t.video_options2})
        whole(*text);
    // The two volume rows are measured with their value behind them, at its upper end of 100,
    // where it has the most digits.
    whole(t.audio_options2, " :100");
    whole(t.audio_options4, " :100");
}

TEST_F(TitleWorld, StackedMenuRowsDoNotOverlap) {
    obj_title& t = *title();
    // Each column lists its rows from top to bottom. Only neighbours are compared, so a new row
    // has to be entered at its vertical place.
    const std::vector<std::vector<const MenuText*>> columns{
        {&t.title_options1, &t.title_options3},
        {&t.options_options1, &t.options_options2, &t.options_options3, &t.options_options4},
        {&t.quit_options1, &t.quit_options2},
        {&t.audio_options1, &t.audio_options2, &t.audio_options3, &t.audio_options4,
         &t.audio_options5},
        {&t.video_options1, &t.video_options2},
    };
    // Rows may touch but not overlap: one at y 100 with a height of 40 allows the next at 140, not
    // at 139.
    for (const auto& column : columns)
        for (size_t i = 1; i < column.size(); ++i)
            EXPECT_LE((column[i - 1]->y + column[i - 1]->y_height).v, column[i]->y.v)
                << column[i - 1]->text << " over " << column[i]->text;
}

TEST_F(TitleWorld, SwitchIconsSitBesideTheirTextInsideTheRoom) {
    obj_title& t = *title();
    for (const MenuText* text : {&t.audio_options1, &t.audio_options3, &t.video_options1}) {
        // All nine pairs of text and icon are tried, whichever pair a screen really shows, so
        // icons can trade places without breaking the layout.
        for (int sprite : {spr::spr_switch_sound_fx, spr::spr_switch_music, spr::spr_switch_fullscreen}) {
            EXPECT_LE((text->x + text->x_length + 10 + gm::sprite_get_width(sprite)).v, gm::room_width().v);
            // The text's y stands on both sides, so this asks that the icon be at least 10 shorter
            // than the text's box.
            EXPECT_LE((text->y + 10 + gm::sprite_get_height(sprite)).v, (text->y + text->y_height).v);
        }
    }
}
