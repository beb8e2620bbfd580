/*
 * Paints the player, the crosshair, the death picture and the inventory's cells and items with
 * simple shapes, then registers each under its sprite index. Most painters work from back to
 * front, since a later shape covers an earlier one, and finish with an ink outline around the
 * whole. Similar pictures share a painter that takes the differing colours as arguments. The 32 by
 * 32 item and slot pictures are listed in a table that the registration walks at its end.
 */
#include "assets/player_sprites.h"

#include <map>
#include <string>

#include "assets/palette.h"
#include "assets/sprite_index.h"
#include "assets/sprite_maker.h"

namespace assets {
namespace {

namespace pal = palette;

constexpr rgba hair = rgb(70, 45, 30);
constexpr rgba dark_panel = rgb(40, 38, 50);
constexpr rgba blood = rgb(120, 20, 30);

// The player from above, facing right (angle 0): shoulders, arms reaching forward, head.
void paint_player(Canvas& c, rgba jacket) {
    // The shadow must come first: the body, arms and head are then painted over it and only its
    // uncovered rim remains.
    c.fill_circle(15.5, 15.5, 11, pal::shadow);
    c.fill_rect(8, 6, 20, 25, jacket);                      // shoulders and back
    c.fill_rect(6, 8, 8, 23, shade(jacket, 0.8));
    // The arms mirror each other about y 15.5: rows 6 to 9 on one side, 22 to 25 on the other.
    // Move both together to keep the figure even.
    c.fill_rect(18, 6, 27, 9, shade(jacket, 0.85));         // left arm forward
    c.fill_rect(18, 22, 27, 25, shade(jacket, 0.85));       // right arm forward
    c.fill_rect(27, 6, 29, 9, pal::skin);                   // hands
    c.fill_rect(27, 22, 29, 25, pal::skin);
    c.fill_circle(16, 15.5, 6, hair);                       // head
    // Two pixels ahead of the head's centre and smaller, so hair stays visible behind the face and
    // shows which way the figure looks.
    c.fill_circle(18, 15.5, 4.5, pal::skin);                // face, toward the front
    c.pixel(21, 14, pal::ink);                              // eyes
    c.pixel(21, 17, pal::ink);
    c.outline_opaque(pal::ink);
}

// Everything is laid out around pixel (8, 8), the middle of the 17 by 17 canvas and also the
// sprite's origin, so the red dot sits on the aimed point.
void paint_crosshair(Canvas& c) {
    c.outline_circle(8, 8, 6, pal::white, 1.5);
    c.line(8, 0, 8, 4, pal::white, 1.5);
    c.line(8, 12, 8, 16, pal::white, 1.5);
    c.line(0, 8, 4, 8, pal::white, 1.5);
    c.line(12, 8, 16, 8, pal::white, 1.5);
    c.fill_rect(7, 7, 9, 9, pal::red);
    c.outline_opaque(pal::ink);
}

// A 5 by 7 pixel font with only the letters the death picture needs.
const std::map<char, const char*>& glyphs() {
    // Each string holds 35 characters, seven rows of five without separators, so the cell at row
    // 2, column 3 is character 13. The map is built on the first call and kept, and its reference
    // is shared by later calls.
    static const std::map<char, const char*> font = {
        {'A', ".###.#...##...#######...##...##...#"}, {'C', ".#####....#....#....#....#.....####"},
        {'D', "####.#...##...##...##...##...#####."}, {'E', "######....#....####.#....#....#####"},
        {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
        {'R', "####.#...##...#####.#.#..#..#.#...#"}, {'S', ".#####....#.....###.....#....#####."},
        {'U', "#...##...##...##...##...##...#.###."}, {'Y', "#...##...#.#.#...#....#....#....#.."},
    };
    return font;
}

void draw_words(Canvas& c, const std::string& text, int left, int top, int scale, rgba colour) {
    for (size_t i = 0; i < text.size(); ++i) {
        auto glyph = glyphs().find(text[i]);
        // A character without a glyph, such as the space, paints nothing. Its width is still kept,
        // because the next position is computed from the index and not from what was drawn.
        if (glyph == glyphs().end()) continue;
        const int gx = left + static_cast<int>(i) * 6 * scale;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (glyph->second[row * 5 + col] == '#')
                    c.fill_rect(gx + col * scale, top + row * scale, gx + col * scale + scale - 1,
                                top + row * scale + scale - 1, colour);
    }
}

// Each character takes six columns, five for the glyph and one for the gap, and the gap after the
// last is taken off. Twelve characters at scale 4 give 12 * 24 - 4 = 284 pixels.
int words_width(const std::string& text, int scale) { return static_cast<int>(text.size()) * 6 * scale - scale; }

// The largest letter scale, up to `largest`, at which text fits in `room` pixels.
int fitting_scale(const std::string& text, int room, int largest) {
    // Steps down from the largest scale until the text fits, but stops at 1 even if the text is
    // still too wide.
    int scale = largest;
    while (scale > 1 && words_width(text, scale) > room) --scale;
    return scale;
}

void paint_yourdead(Canvas& c) {
    constexpr int border = 4, margin = 12;
    c.fill_rect(0, 0, c.width() - 1, c.height() - 1, rgb(20, 10, 14, 230));
    c.outline_rect(0, 0, c.width() - 1, c.height() - 1, blood, border);
    const std::string title = "YOU ARE DEAD", hint = "PRESS SPACE";
    // On the 320 pixel picture this leaves 288. The title would need 355 at scale 5 and takes 284
    // at scale 4, so 4 is chosen; the hint takes 195 at scale 3 and keeps it.
    const int room = c.width() - 2 * (border + margin);
    const int title_scale = fitting_scale(title, room, 5), hint_scale = fitting_scale(hint, room, 3);
    // Half the leftover width centres the line: (320 - 284) / 2 starts the title at x 18. At scale
    // 4 it covers rows 24 to 51, well above the hint at 80.
    draw_words(c, title, (c.width() - words_width(title, title_scale)) / 2, 24, title_scale, pal::red);
    draw_words(c, hint, (c.width() - words_width(hint, hint_scale)) / 2, 80, hint_scale, pal::white);
}

// The edge colour alone tells a selected cell from a plain one. The coordinates are fixed for a 32
// by 32 canvas.
void paint_slot(Canvas& c, rgba edge) {
    c.fill_rect(0, 0, 31, 31, dark_panel);
    c.fill_rect(2, 2, 29, 29, shade(dark_panel, 1.4));
    // Painted last, as the fills beneath reach into the border's area.
    c.outline_rect(0, 0, 31, 31, edge, 2);
}

void paint_key(Canvas& c, rgba colour) {
    c.outline_circle(10, 16, 6, colour, 3);
    // The shaft starts at the ring's right side; the two bits below it differ in length, so the
    // outline reads as a key.
    c.fill_rect(15, 15, 27, 17, colour);
    c.fill_rect(22, 17, 23, 21, colour);
    c.fill_rect(26, 17, 27, 22, colour);
    c.outline_opaque(pal::ink);
}

void paint_pistol(Canvas& c) {
    c.fill_rect(6, 11, 26, 16, pal::metal);
    c.fill_rect(8, 16, 13, 25, shade(pal::metal, 0.6));
    c.fill_rect(14, 17, 16, 19, shade(pal::metal, 0.6));
    c.outline_opaque(pal::ink);
}

void paint_rpg(Canvas& c) {
    c.fill_rect(3, 13, 24, 18, pal::green);
    c.fill_triangle(24, 11, 24, 20, 30, 15.5, pal::red);
    c.fill_rect(10, 18, 12, 24, shade(pal::green, 0.6));
    c.outline_opaque(pal::ink);
}

// Flamethrower and frostthrower share this shape and differ only in the colours of the tank and of
// the ball at the nozzle.
void paint_thrower(Canvas& c, rgba tank, rgba flame) {
    c.fill_rect(4, 9, 11, 24, tank);
    c.fill_rect(11, 14, 24, 17, pal::metal);
    c.fill_circle(27, 15.5, 3.5, flame);
    c.outline_opaque(pal::ink);
}

void paint_bomb(Canvas& c) {
    c.fill_circle(15, 18, 9, rgb(50, 50, 60));
    c.fill_rect(13, 6, 17, 9, pal::metal);
    c.line(16, 6, 21, 2, pal::wood, 1.5);
    c.fill_circle(22, 2, 1.5, pal::fire);
    c.fill_rect(11, 16, 19, 20, pal::red);
    c.outline_opaque(pal::ink);
}

void paint_chucker(Canvas& c) {
    c.fill_circle(13, 19, 7, pal::skin);             // a fist
    c.fill_circle(22, 10, 5, pal::green);            // with a grenade
    c.fill_rect(21, 3, 23, 5, pal::metal);
    c.outline_opaque(pal::ink);
}

void paint_ground_item(Canvas& c) {
    c.fill_circle(16, 19, 9, pal::wood);
    c.fill_rect(12, 7, 20, 11, shade(pal::wood, 0.7));
    c.outline_opaque(pal::ink);
}

using painter = void (*)(Canvas&);

struct item_picture {
    int index;
    const char* name;
    // A plain function pointer, so only functions and lambdas without captures fit here; the
    // table's lambdas name their colours directly.
    painter paint;
};

// The registration's lambdas refer to these entries by reference. The table has static storage, so
// those references stay valid after the registration returns; a local table would not allow that.
const item_picture item_pictures[] = {
    {spr::spr_item_red_key, "spr_item_red_key", [](Canvas& c) { paint_key(c, pal::red); }},
    {spr::spr_item_blue_key, "spr_item_blue_key", [](Canvas& c) { paint_key(c, pal::blue); }},
    {spr::spr_item_green_key, "spr_item_green_key", [](Canvas& c) { paint_key(c, pal::green); }},
    {spr::spr_item_yellow_key, "spr_item_yellow_key", [](Canvas& c) { paint_key(c, pal::yellow); }},
    {spr::spr_inventory_slot, "spr_inventory_slot", [](Canvas& c) { paint_slot(c, pal::metal); }},
    {spr::spr_inventory_slot_selected, "spr_inventory_slot_selected", [](Canvas& c) { paint_slot(c, pal::gold); }},
    {spr::spr_item_none, "spr_item_none", [](Canvas&) {}},
    {spr::spr_item_pistol, "spr_item_pistol", paint_pistol},
    {spr::spr_item_rpg, "spr_item_rpg", paint_rpg},
    {spr::spr_item_flamethrower, "spr_item_flamethrower", [](Canvas& c) { paint_thrower(c, pal::red, pal::fire); }},
    {spr::spr_item_frostthrower, "spr_item_frostthrower", [](Canvas& c) { paint_thrower(c, pal::blue, pal::frost); }},
    {spr::spr_item_timedbomb, "spr_item_timedbomb", paint_bomb},
    {spr::spr_item_chucker, "spr_item_chucker", paint_chucker},
};

// Sets the name, size and origin only; frames, speed and mask stay as SpriteShape starts them.
// Sprites that need those, like the player, spell out the whole shape instead.
SpriteShape sprite_shape(const char* name, int width, int height, double xorigin, double yorigin) {
    SpriteShape s;
    s.name = name;
    s.width = width;
    s.height = height;
    s.xorigin = xorigin;
    s.yorigin = yorigin;
    return s;
}

// The player's body: a centred 20 by 20 box, narrow enough for a one-tile corridor.
const gm::MaskRect player_mask{6, 6, 25, 25};

}  // namespace
}  // namespace assets

void register_player_sprites() {
    using namespace assets;
    make_sprite(spr::spr_player, {"spr_player", 32, 32, 16, 16, 1, 1, player_mask},
                [](Canvas& c, int) { paint_player(c, pal::player); });
    // Same picture, origin and mask as spr_player, so a change to one usually belongs in both.
    make_sprite(spr::spr_player_body, {"spr_player_body", 32, 32, 16, 16, 1, 1, player_mask},
                [](Canvas& c, int) { paint_player(c, pal::player); });
    // Only a faint ring, but with the player's size, origin and mask, so it lines up with the real
    // figure.
    make_sprite(spr::spr_player_debug, {"spr_player_debug", 32, 32, 16, 16, 1, 1, player_mask},
                [](Canvas& c, int) { c.outline_circle(15.5, 15.5, 9, rgb(255, 0, 255, 110), 1); });
    make_sprite(spr::spr_detector, sprite_shape("spr_detector", 6, 6, 3, 3),
                [](Canvas& c, int) { c.fill_rect(0, 0, 5, 5, rgb(255, 0, 255)); });
    make_sprite(spr::spr_crosshair, sprite_shape("spr_crosshair", 17, 17, 8, 8), [](Canvas& c, int) { paint_crosshair(c); });
    make_sprite(spr::spr_yourdead, sprite_shape("spr_yourdead", 320, 120, 160, 60), [](Canvas& c, int) { paint_yourdead(c); });
    make_sprite(spr::spr_ground_item, sprite_shape("spr_ground_item", 32, 32, 0, 0), [](Canvas& c, int) { paint_ground_item(c); });
    // The entry is captured by reference, not the loop's position, so each sprite keeps its own
    // painter. Origins are at the top left, unlike the player's.
    for (const item_picture& item : item_pictures)
        make_sprite(item.index, sprite_shape(item.name, 32, 32, 0, 0), [&item](Canvas& c, int) { item.paint(c); });
}
