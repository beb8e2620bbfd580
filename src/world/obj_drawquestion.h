#pragma once
// The question box a locked door opens when the player has no key for it: a panel centred
// across the view, 100 pixels below its middle, that grows open in a third of a second,
// shows a question with its four answers in random order and a ten-second time bar, and takes
// one pick with the left mouse button. A right pick opens the door that made the box and
// shrinks the box away; a wrong pick or the end of the time removes it at once. One box at a
// time: a box made while myglobal.dont_display_me is 1 removes itself and does nothing more.

#include <array>
#include <string>

#include "runtime/instance.h"
#include "runtime/value.h"
#include "world/question_choice.h"

class obj_drawquestion : public gm::Instance, public question_chooser {
public:
    void create() override;
    void step() override;
    void draw_end() override;

    using real = gm::real;
    using answers = std::array<real, 5>;   // elements 1 to 4, one per answer in drawing order

    real instance_created_me = 0;   // the door that opened the box; 0 for the debug key's box
    real mytime = 10, maxtime = 10;  // seconds left and the whole limit
    real progress = 0;               // 0 shut to 1 open
    real box_displaying = 1;         // 1 while the box is to stand open
    std::string q;
    std::array<std::string, 5> a;    // the answers in drawing order: 1 top left, 2 top right, 3, 4 below
    answers ca{};                    // 1 for the right answer, 0 for a wrong one, as a is ordered
    std::string a1, a2, a3, a4;      // the answers before the shuffle, a1 the right one
    real size = 5;
    // "Yes" while the pointer is over the right answer, "No" over a wrong one or none.
    std::string correct_answer;

    // Filled by draw_question.
    std::string question, wrong_answer1, wrong_answer2, wrong_answer3;
    real length_of_question = 0, length_of_correct_answer = 0, length_of_wrong_answer1 = 0,
         length_of_wrong_answer2 = 0, length_of_wrong_answer3 = 0;
    real largest_number = 0;         // bytes of the longest of the three text lines
    int new_sortnumbers_grid = -1;
    real number_combo_line1 = 0, number_combo_line2 = 0;
    std::string answer_combo_line1, answer_combo_line2;

    // Colours of the texts; an answer changes colour under the pointer.
    int question_colour = 0xFFFFFF;
    std::array<int, 5> answer_colour{};   // answer_N_colour at element N

    // The layout the Draw End leaves for the next Step's pointer test (room pixels).
    real top_y = 0;
    answers answer_start_x{};    // answerN_start_x
    answers length_of_answer{};  // length_of_answerN: measured width plus 2, which centres the text
    answers half_of_answer{};
    // Each answer's pointer area: the answer as it is drawn, its "N." and its full text height
    // included, edges counted in. The hovered answer's band fills the same area.
    struct area {
        real left = 0, top = 0, right = 0, bottom = 0;
    };
    std::array<area, 5> answer_area{};   // element N for answer N

    // The rest of the Draw End's working values.
    real font_width_actual = 0, full_width = 0, full_height = 72;
    real center_x = 0, center_y = 0, actual_width = 0, actual_height = 0, left_x = 0;
    int colour_one = 0, colour_two = 0;
    int fill_colour1 = 0, fill_colour2 = 0, fill_colour3 = 0, fill_colour4 = 0;
    real filled = 0, line_width = 6, line_gap = 3;
    real middle_of_full_box = 0, middle_of_left_box = 0, middle_of_right_box = 0;
    real half_of_question = 0, question_start_x = 0, barwidth = 0;

private:
    // A pick counts only for a press that began once the answers stood laid out on screen, so
    // a button held from before the box opened never answers it.
    bool laid_out_ = false;
    bool press_may_answer_ = false;
};

// Writes the five texts, their byte lengths and the longest line (question; right answer
// and wrong answer 1; wrong answers 2 and 3) into every question box; self keeps the working
// values of the measure.
void draw_question(obj_drawquestion& self, const std::string& question, const std::string& correct_answer, const std::string& wrong_answer1,
                   const std::string& wrong_answer2, const std::string& wrong_answer3);

// Opens a question box at the centre of view 0's camera; its id (noone when it could not be
// made), whether or not it survived its Create.
int open_question_box();

// Adds obj_drawquestion and its four marker objects to the object table.
void define_question_box();
