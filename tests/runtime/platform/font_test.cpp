// Several fonts are made from one face file at different sizes. Each must measure as SDL_ttf
// opening that file alone at that size, also when measured again, after it was measured before
// being defined, after another font of the same file is redefined or every font is closed and
// made again; a file that is not there is a console line and estimated widths.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/platform/font.h"

namespace gm {
namespace {

const std::string folder = "/usr/share/fonts/truetype/dejavu/";

struct Defined {
    int index;
    const char* face;
    int size;
};

const std::vector<std::string> lines = {"Start the game", "W", "0123456789 iiii", "Ünïcödé, WAVE 12"};

// Width of each line and the line height as SDL_ttf gives them with the file opened on its own.
std::vector<int> measured_alone(const Defined& d) {
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFont((folder + d.face).c_str(), d.size);
    if (!font) return {};
    std::vector<int> out{TTF_FontHeight(font)};
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, line.c_str(), &w, &h);
        out.push_back(w);
    }
    TTF_CloseFont(font);
    return out;
}

std::vector<int> measured(int index) {
    std::vector<int> out{font_line_height(index)};
    for (const std::string& line : lines) out.push_back(font_text_width(index, line));
    return out;
}

void expect_each_measures_alone(const std::vector<Defined>& fonts) {
    for (const Defined& d : fonts) {
        const std::vector<int> alone = measured_alone(d);
        ASSERT_FALSE(alone.empty()) << d.face << " is not installed";
        EXPECT_EQ(measured(d.index), alone) << d.face << " at " << d.size;
    }
}

TEST(Fonts, FromOneFileAtManySizesEachMeasuresAsTheFileOpenedAlone) {
    std::vector<Defined> fonts = {{30, "DejaVuSans-Bold.ttf", 12}, {31, "DejaVuSans-Bold.ttf", 54},
                                  {32, "DejaVuSans.ttf", 16},      {33, "DejaVuSans-Bold.ttf", 10},
                                  {34, "DejaVuSansMono.ttf", 12},  {35, "DejaVuSans.ttf", 9}};
    // Measured before it is defined, a font measures with the default face; defined, with its own.
    for (const std::string& line : lines) font_text_width(30, line);
    for (const Defined& d : fonts) font_define(d.index, d.face, d.size, false);
    expect_each_measures_alone(fonts);
    expect_each_measures_alone(fonts);   // measured again, as every frame measures its lines

    // Redefining one font closes its face; the others made from the same file keep reading it.
    fonts[0] = {30, "DejaVuSansMono.ttf", 20};
    font_define(30, fonts[0].face, fonts[0].size, false);
    fonts[3] = {33, "DejaVuSans-Bold.ttf", 14};
    font_define(33, fonts[3].face, fonts[3].size, false);
    expect_each_measures_alone(fonts);

    // Everything closed, then made again from the same files.
    font_store_clear();
    for (const Defined& d : fonts) font_define(d.index, d.face, d.size, false);
    expect_each_measures_alone(fonts);
    font_store_clear();
}

TEST(Fonts, AFaceFileThatIsNotThereIsNamedAndItsTextEstimated) {
    std::string said;
    console_set_capture([&](const std::string& line) { said += line; });
    font_define(40, "NoSuchFace-Anywhere.ttf", 20, false);
    font_define(41, "/nonexistent/folder/Face.ttf", 10, false);
    console_set_capture(nullptr);
    EXPECT_NE(said.find("font \"" + folder + "NoSuchFace-Anywhere.ttf\" could not be loaded"), std::string::npos) << said;
    EXPECT_NE(said.find("font \"/nonexistent/folder/Face.ttf\" could not be loaded"), std::string::npos) << said;
    EXPECT_EQ(font_text_width(40, "abcde"), 60);   // 5 letters of 0.6 of 20 points
    EXPECT_EQ(font_line_height(41), 12);           // 1.17 of 10 points
    font_store_clear();
}

}  // namespace
}  // namespace gm
