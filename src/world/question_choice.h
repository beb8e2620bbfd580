#pragma once
// Choosing a door question: generate_fresh_question reads the five question files and
// leaves one entry of each list in myglobal's question record (question, answer1 the right
// answer, answer2 to answer4 the wrong ones). A missing file puts the run into the tampering
// state, in which every question is a fixed warning set and no file is read again.

#include <array>
#include <string>

#include "runtime/real.h"

// The warning text that stands in for whatever could not be read.
inline constexpr const char* tampering_text = "Someone has been tampering with the questions";

// The working values a call leaves on the instance that made it (a question box, or the debug
// keys). The ten name arrays are indexed by block number; only block 1 exists.
struct question_chooser {
    std::array<std::string, 2> qbfn, qbhc, abfn, abhc, wa1bfn, wa1hc, wa2bfn, wa2hc, wa3bfn, wa3hc;
    gm::real random_question_block = 0;
    std::string question_file_to_open, correct_answer_to_open, wrong_answer_1_to_open, wrong_answer_2_to_open,
        wrong_answer_3_to_open;
    std::string question_block_hc, answer_block_hc, wrong_answer_block_1_hc, wrong_answer_block_2_hc,
        wrong_answer_block_3_hc;
    gm::real size_of_list = 0;
    gm::real random_question = 0;
};

// Refills the question record while a question box exists; with none it changes nothing.
// An unreadable or empty question list, or an answer list without an entry at the drawn
// index, turns the whole record into the warning text.
void generate_fresh_question(question_chooser& self);
