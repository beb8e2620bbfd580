// Playing a door question on the first floor: the player walks into a locked door without
// its key, the box grows open, its time bar runs down, and a press on an answer decides.
#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

#include "frontend/play_world.h"
#include "runtime/camera.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "runtime/files.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/random.h"
#include "runtime/temp_folders.h"
#include "runtime/test_pictures.h"
#include "startup/display_text.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"
#include "world/locked_doors.h"
#include "world/obj_drawquestion.h"
#include "world/question_file_names.h"

namespace {

constexpr int vk_w = 87;
constexpr gm::real floor_code = -5;

class DoorQuestionPlay : public PlayWorld {
protected:
    void SetUp() override {
        // The shipped question files, read from a program folder of the test's own.
        for (const question_file_name& f : question_file_names) {
            const std::string name = std::string(f.base_name) + question_file_extension;
            std::filesystem::copy_file(std::filesystem::path(VERTILOOM_SOURCE_DIR) / "data" / name,
                                       folders_.program(name));
        }
        PlayWorld::SetUp();
        gm::set_working_directory(std::filesystem::path(folders_.program("")).string());
    }

    static bool floor_at(gm::real x, gm::real y) {
        const gm::Value cell = gm::ds_grid_get(myglobal.whole_screen_grid, x.to_int() / 32, y.to_int() / 32);
        return cell.is_number() && cell.as_real() == floor_code;
    }

    // An EW door with open floor below it: the player stands there, facing it.
    locked_door* door_to_walk_into() {
        std::vector<gm::Instance*> doors;
        gm::world().collect(obj_index::obj_allDoors, doors);
        for (gm::Instance* d : doors) {
            auto* door = dynamic_cast<locked_door*>(d);
            if (!door || door->object_index > obj_index::obj_locked_door_EW_Blue) continue;
            bool open_below = true;
            for (gm::real dy = 32; dy < 32 * 3; dy += 16)
                for (gm::real dx = 8; dx < 64; dx += 16) open_below = open_below && floor_at(door->x + dx, door->y + dy);
            if (open_below) return door;
        }
        return nullptr;
    }

    // Walks the player north into the door until the question box appears (at most 40 steps).
    obj_drawquestion* walk_into(const locked_door& door) {
        gm::Instance* player = gm::first_of(obj_index::obj_player);
        player->x = door.x + 32;
        player->y = door.y + 32 + 30;
        gm::feed_key_down(vk_w);
        for (int i = 0; i < 40 && !gm::instance_exists(obj_index::obj_drawquestion); ++i) step();
        gm::feed_key_up(vk_w);
        return gm::first_of<obj_drawquestion>(obj_index::obj_drawquestion);
    }

    // Puts the pointer on a room point, through view 0 as the window shows it.
    static void point_at(gm::real x, gm::real y) {
        const int cam = gm::view_get_camera(0);
        const gm::real sx = (x - gm::camera_get_view_x(cam)) * gm::view_get_wport(0) / gm::camera_get_view_width(cam);
        const gm::real sy = (y - gm::camera_get_view_y(cam)) * gm::view_get_hport(0) / gm::camera_get_view_height(cam);
        gm::feed_mouse_move(sx, sy);
    }

    // The middle of answer n's pointer area, as the last Draw End laid it out.
    static void point_at_answer(const obj_drawquestion& box, size_t n) {
        const obj_drawquestion::area& r = box.answer_area[n];
        point_at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    static size_t right_answer(const obj_drawquestion& box) {
        for (size_t n = 1; n <= 4; ++n)
            if (box.ca[n] == 1) return n;
        return 0;
    }

    static void click() {
        gm::feed_mouse_button(gm::mb_left, true);
        step();
        gm::feed_mouse_button(gm::mb_left, false);
    }

    TempFolders folders_;
};

}  // namespace

TEST_F(DoorQuestionPlay, ARightAnswerOpensTheDoorUnrecorded) {
    locked_door* door = door_to_walk_into();
    ASSERT_NE(door, nullptr);
    const int door_id = door->id;
    const std::string place = get_my_id(*door);
    const int cx = door->x.to_int() / 32, cy = door->y.to_int() / 32;
    const gm::real door_bottom = door->bbox_bottom();
    obj_drawquestion* box = walk_into(*door);
    ASSERT_NE(box, nullptr);
    // The door stopped the player one pixel into it: the touch that opened the box.
    EXPECT_EQ(gm::first_of(obj_index::obj_player)->bbox_top(), door_bottom);
    EXPECT_EQ(box->instance_created_me, door_id);
    EXPECT_NE(box->q, "");
    EXPECT_NE(box->q, "Someone has been tampering with the questions");

    // A third of a second to open, growing every step; the time runs only once it is open.
    gm::real last = box->progress;
    while (box->progress < 1) {
        step();
        EXPECT_GT(box->progress, last);
        if (box->progress < 1) {
            EXPECT_EQ(box->mytime, 10);
        }
        last = box->progress;
    }
    step(30);
    EXPECT_LT(box->mytime, 10);
    EXPECT_GT(box->mytime, 9);
    EXPECT_EQ(box->barwidth, box->actual_width);

    const size_t right = right_answer(*box);
    ASSERT_NE(right, 0u);
    point_at_answer(*box, right);
    step();
    EXPECT_EQ(box->correct_answer, "Yes");
    EXPECT_EQ(box->answer_colour[right], 32768);
    click();
    EXPECT_FALSE(gm::instance_exists(door_id));
    EXPECT_EQ(gm::mp_grid_get_cell(myglobal.playinglevel_grid, cx, cy), 0);
    EXPECT_EQ(gm::mp_grid_get_cell(myglobal.playinglevel_grid, cx + 1, cy), 0);
    EXPECT_EQ(gm::ds_list_find_value(myglobal.custom_id_used, gm::ds_list_find_index(myglobal.custom_id, place)),
              gm::Value("True"));
    EXPECT_EQ(gm::string(gm::first_of<obj_display_text>(obj_index::obj_display_text)->disp_string), "unlocked");

    // The box shrinks away, and the latch falls 21 steps after its last Draw End.
    int shut_steps = 0;
    while (gm::instance_exists(obj_index::obj_drawquestion) && shut_steps < 60) {
        step();
        ++shut_steps;
    }
    EXPECT_LE(shut_steps, 21);
    EXPECT_EQ(myglobal.dont_display_me, 1);
    // The step that removed the box drew none: its last Draw End was the step before.
    step(19);
    EXPECT_EQ(myglobal.dont_display_me, 1);
    step();
    EXPECT_EQ(myglobal.dont_display_me, 0);
}

TEST_F(DoorQuestionPlay, AWrongAnswerOrTheEndOfTheTimeClosesTheBoxAndTheDoorStays) {
    for (const bool wait_out : {false, true}) {
        SCOPED_TRACE(wait_out ? "time out" : "wrong answer");
        locked_door* door = door_to_walk_into();
        ASSERT_NE(door, nullptr);
        const int door_id = door->id;
        const int cx = door->x.to_int() / 32, cy = door->y.to_int() / 32;
        obj_drawquestion* box = walk_into(*door);
        ASSERT_NE(box, nullptr);
        step(25);
        ASSERT_EQ(box->progress, 1);
        if (wait_out) {
            point_at(box->x, box->y - 200);   // over no answer
            gm::feed_delta_time(100000);      // steps a tenth of a second long: ten seconds in 100
            int steps = 0;
            while (gm::instance_exists(obj_index::obj_drawquestion) && steps < 200) {
                step();
                ++steps;
            }
            gm::feed_delta_time(1e6 / 60);
            EXPECT_GE(steps, 99);
            EXPECT_LE(steps, 102);
        } else {
            const size_t wrong = right_answer(*box) == 1 ? 2 : 1;
            point_at_answer(*box, wrong);
            step();
            EXPECT_EQ(box->answer_colour[wrong], 255);
            click();
            EXPECT_FALSE(gm::instance_exists(obj_index::obj_drawquestion));
        }
        EXPECT_TRUE(gm::instance_exists(door_id));
        EXPECT_EQ(gm::mp_grid_get_cell(myglobal.playinglevel_grid, cx, cy), -1);
        EXPECT_EQ(myglobal.picked_correct_answer, 0);
        // The player still touches the door, but no new box opens until the latch falls,
        // 21 steps after the last Draw End; then a fresh question comes up at once.
        int steps = 0;
        while (!gm::instance_exists(obj_index::obj_drawquestion) && steps < 60) {
            step();
            ++steps;
        }
        EXPECT_EQ(steps, 20);
        gm::instance_destroy(obj_index::obj_drawquestion);
        myglobal.dont_display_me = 0;
    }
}

TEST_F(DoorQuestionPlay, AButtonHeldFromBeforeTheBoxOpenedAnswersNothing) {
    locked_door* door = door_to_walk_into();
    ASSERT_NE(door, nullptr);
    const int door_id = door->id;
    gm::feed_mouse_button(gm::mb_left, true);
    obj_drawquestion* box = walk_into(*door);
    ASSERT_NE(box, nullptr);
    const int box_id = box->id;
    point_at(box->x, box->y - 200);
    step(40);
    EXPECT_TRUE(gm::instance_exists(box_id));   // held over no answer, open: still no pick
    gm::feed_mouse_button(gm::mb_left, false);
    step();
    point_at_answer(*box, right_answer(*box));
    step();
    click();
    EXPECT_FALSE(gm::instance_exists(door_id));
}

TEST_F(DoorQuestionPlay, ARightAnswerWithNoPlayerOpensTheDoorWithoutAMessage) {
    locked_door* door = door_to_walk_into();
    ASSERT_NE(door, nullptr);
    const int door_id = door->id;
    obj_drawquestion* box = walk_into(*door);
    ASSERT_NE(box, nullptr);
    step(25);
    gm::instance_destroy(obj_index::obj_player);
    gm::instance_destroy(obj_index::obj_display_text);
    point_at_answer(*box, right_answer(*box));
    step();
    click();
    EXPECT_FALSE(gm::instance_exists(door_id));
    EXPECT_EQ(myglobal.picked_correct_answer, 1);
    EXPECT_EQ(gm::instance_number(obj_index::obj_display_text), 0);
}

// Every shipped question, laid out in its box on the floor's view, stays inside the box: the
// question across it, each answer within its own half.
TEST_F(DoorQuestionPlay, EveryShippedQuestionFitsItsBox) {
    myglobal.dont_display_me = 0;
    const auto* first = gm::find<obj_drawquestion>(open_question_box());
    ASSERT_NE(first, nullptr);
    const int questions = first->size_of_list.to_int();
    gm::instance_destroy(first->id);
    EXPECT_GE(questions, 30);
    for (int i = 0; i < questions; ++i) {
        SCOPED_TRACE("question " + std::to_string(i));
        std::vector<double> draws{0.75, (i + 0.5) / questions, 0, 0, 0, 0};
        size_t next = 0;
        gm::random_set_scripted([&draws, &next] { return next < draws.size() ? draws[next++] : 0.0; });
        myglobal.dont_display_me = 0;
        obj_drawquestion* box = gm::find<obj_drawquestion>(open_question_box());
        gm::random_set_scripted({});
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->random_question, i);
        box->progress = 1;
        step();
        const gm::real left = box->left_x, right = box->left_x + box->actual_width;
        gm::draw_set_font(6);
        EXPECT_GE(box->question_start_x, left) << box->q;
        EXPECT_LE(box->question_start_x + gm::string_width("Q:" + box->q), right) << box->q;
        gm::draw_set_font(5);
        for (size_t n = 1; n <= 4; ++n) {
            const bool left_half = n % 2 == 1;
            const gm::real from = left_half ? left : box->middle_of_full_box;
            const gm::real to = left_half ? box->middle_of_full_box : right;
            const std::string drawn = std::to_string(n) + "." + box->a[n];
            EXPECT_GE(box->answer_start_x[n], from) << drawn;
            EXPECT_LE(box->answer_start_x[n] + gm::string_width(drawn), to) << drawn;
        }
        gm::draw_set_font(-1);
        gm::instance_destroy(box->id);
        step();
    }
}

namespace {

// A window pixel and what it stands for.
struct click_point {
    int x, y;
    const char* what;
};

// The box of question `entry`, its answers in source order (the shuffle's draws all 0), open
// and laid out, with the pointer over nothing.
obj_drawquestion* open_laid_out(int entry, int questions) {
    std::vector<double> draws{0.75, (entry + 0.5) / questions, 0, 0, 0, 0};
    size_t next = 0;
    gm::random_set_scripted([&draws, &next] { return next < draws.size() ? draws[next++] : 0.0; });
    myglobal.dont_display_me = 0;
    obj_drawquestion* box = gm::find<obj_drawquestion>(open_question_box());
    gm::random_set_scripted({});
    if (!box) return nullptr;
    gm::feed_mouse_move(-50, -50);
    for (int i = 0; i < 30 && box->progress < 1; ++i) gm::step_frame();
    gm::step_frame();   // the first Draw End of the open box lays the answers out
    return box;
}

// The window pixel over room point (x, y)'s pixel, with the follow view filling the window.
int window_x(gm::real x, int width) {
    const int cam = gm::view_get_camera(0);
    return gm::floor((x - gm::camera_get_view_x(cam)) * width / gm::camera_get_view_width(cam)).to_int();
}
int window_y(gm::real y, int height) {
    const int cam = gm::view_get_camera(0);
    return gm::floor((y - gm::camera_get_view_y(cam)) * height / gm::camera_get_view_height(cam)).to_int();
}

// The pointer on the middle of a window pixel.
void point_at_pixel(int x, int y, const gm::Capture& shot) {
    const int cam = gm::view_get_camera(0);
    const gm::real room_x = gm::camera_get_view_x(cam) + (x + 0.5) * gm::camera_get_view_width(cam) / shot.width;
    const gm::real room_y = gm::camera_get_view_y(cam) + (y + 0.5) * gm::camera_get_view_height(cam) / shot.height;
    gm::feed_mouse_move((room_x - gm::camera_get_view_x(cam)) * gm::view_get_wport(0) / gm::camera_get_view_width(cam),
                        (room_y - gm::camera_get_view_y(cam)) * gm::view_get_hport(0) / gm::camera_get_view_height(cam));
}

// Text drawn in white over the blue box: a pixel with much red in it.
bool ink(const gm::Capture& shot, int x, int y) {
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return false;
    return (shot.pixels[static_cast<size_t>(y * shot.width + x)] >> 24) >= 0x80;
}

// Where answer n's text lies on the window: its number (the first ink from the left), its
// first letter (the first ink past the drawn "N."), its last letter (the last ink on the
// right) and its lowest row of ink, each a pixel with ink on it.
std::vector<click_point> answer_points(const obj_drawquestion& box, size_t n, const gm::Capture& shot) {
    const bool left_half = n % 2 == 1;
    const gm::real from_x = left_half ? box.left_x : box.middle_of_full_box;
    const gm::real to_x = left_half ? box.middle_of_full_box : box.left_x + box.actual_width;
    const gm::real from_y = box.top_y + (n <= 2 ? 18 : 48), to_y = box.top_y + (n <= 2 ? 48 : box.actual_height);
    const int x0 = window_x(from_x, shot.width), x1 = window_x(to_x, shot.width);
    const int y0 = window_y(from_y, shot.height), y1 = window_y(to_y, shot.height);
    gm::draw_set_font(5);
    const int letters_x = window_x(box.answer_start_x[n] + gm::string_width(std::to_string(n) + "."), shot.width);
    gm::draw_set_font(-1);

    std::vector<std::pair<int, int>> inked;   // column by column, left to right
    int lowest_y = -1;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (ink(shot, x, y)) {
                inked.emplace_back(x, y);
                lowest_y = std::max(lowest_y, y);
            }
    std::vector<std::pair<int, int>> lowest_row;
    for (const auto& p : inked)
        if (p.second == lowest_y) lowest_row.push_back(p);
    const auto first_letter = std::find_if(inked.begin(), inked.end(), [&](const auto& p) { return p.first >= letters_x; });
    if (inked.empty() || first_letter == inked.end()) return {};
    const auto& low = lowest_row[lowest_row.size() / 2];
    return {{inked.front().first, inked.front().second, "number"},
            {first_letter->first, first_letter->second, "first letter"},
            {inked.back().first, inked.back().second, "last letter"},
            {low.first, low.second, "lowest row"}};
}

}  // namespace

// A click on any part of an answer as it is drawn (its number, its first and last letters,
// its lowest row of text) picks that answer: the box on the floor's follow view, lifted so
// its time bar stays on screen.
TEST_F(DoorQuestionPlay, AClickAnywhereOnADrawnAnswerPicksThatAnswer) {
    myglobal.dont_display_me = 0;
    const auto* first = gm::find<obj_drawquestion>(open_question_box());
    ASSERT_NE(first, nullptr);
    const int questions = first->size_of_list.to_int();
    gm::instance_destroy(first->id);
    step();
    // A question whose answers have letters below the line ("Oxygen").
    int entry = -1;
    for (int i = 0; i < questions && entry < 0; ++i) {
        obj_drawquestion* box = open_laid_out(i, questions);
        ASSERT_NE(box, nullptr);
        if (box->a[1] == "Carbon dioxide") entry = i;
        gm::instance_destroy(box->id);
        step();
    }
    ASSERT_GE(entry, 0);

    obj_drawquestion* box = open_laid_out(entry, questions);
    ASSERT_NE(box, nullptr);
    gm::platform_renderer().capture_next_frame();
    step();
    gm::Capture marked = gm::platform_renderer().last_capture();
    ASSERT_EQ(marked.width, 1024);
    std::vector<std::vector<click_point>> points(5);
    for (size_t n = 1; n <= 4; ++n) {
        points[n] = answer_points(*box, n, marked);
        ASSERT_EQ(points[n].size(), 4u) << "answer " << n << " shows no ink";
    }
    gm::instance_destroy(box->id);
    step();

    for (size_t n = 1; n <= 4; ++n)
        for (const click_point& p : points[n]) {
            SCOPED_TRACE("answer " + std::to_string(n) + ", " + p.what);
            obj_drawquestion* shown = open_laid_out(entry, questions);
            ASSERT_NE(shown, nullptr);
            const int box_id = shown->id;
            point_at_pixel(p.x, p.y, marked);
            step();
            const bool right = shown->ca[n] == 1;
            EXPECT_EQ(shown->correct_answer, right ? "Yes" : "No");
            for (size_t k = 1; k <= 4; ++k) EXPECT_EQ(shown->answer_colour[k] != 16777215, k == n) << k;
            click();
            EXPECT_EQ(myglobal.picked_correct_answer, right ? 1 : 0);
            // A wrong pick removes the box at once; a right one lets it shrink away.
            auto* left = gm::find<obj_drawquestion>(box_id);
            EXPECT_EQ(left != nullptr, right);
            if (left) {
                EXPECT_EQ(left->box_displaying, 0);
                gm::instance_destroy(box_id);
            }
            step();
        }

    // The points marked on the box: a yellow cross on each.
    for (size_t n = 1; n <= 4; ++n)
        for (const click_point& p : points[n])
            for (int d = -3; d <= 3; ++d)
                for (const auto& [x, y] : {std::pair{p.x + d, p.y}, std::pair{p.x, p.y + d}})
                    if (x >= 0 && y >= 0 && x < marked.width && y < marked.height && (d != 0))
                        marked.pixels[static_cast<size_t>(y * marked.width + x)] = 0xFFFF00FF;
    EXPECT_TRUE(keep_test_picture(marked, "question_box_clicks.png"));
}
