/*
 * Draws one random index from the question list and takes the entry at that index from each of the
 * four answer lists, so the five texts in the record belong together. A table of member pointers
 * lets one loop serve all five lists, each row naming the chooser's working fields and the record
 * field it fills. The question row has to run first, because it sets the list length and the index
 * the answer rows rely on. Fields are written as the loop goes, and a fault that spoils the whole
 * record is only flagged, then overwritten with the warning after the last row.
 */
#include "world/question_choice.h"

#include "runtime/console.h"
#include "runtime/ds_list.h"
#include "runtime/encoding.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/random.h"
#include "runtime/value.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "world/question_file_names.h"

namespace {

using names = std::array<std::string, 2>;
using qc = question_chooser;
using mg = myglobal_store;

// One list of the question table, in reading order.
struct question_row {
    // Pointers to members, so a row holds no data itself and is applied to whichever chooser made
    // the call and to the global record.
    names qc::*base_names;
    names qc::*keys;
    std::string qc::*file_to_open;
    std::string qc::*block_hc;
    int mg::*list;
    std::string mg::*field;
};

// The order must match question_file_names and the text arrays given to fill_record, since all
// three are paired by position.
constexpr question_row question_rows[] = {
    {&qc::qbfn, &qc::qbhc, &qc::question_file_to_open, &qc::question_block_hc, &mg::doorquestion, &mg::question},
    {&qc::abfn, &qc::abhc, &qc::correct_answer_to_open, &qc::answer_block_hc, &mg::correct_answer, &mg::answer1},
    {&qc::wa1bfn, &qc::wa1hc, &qc::wrong_answer_1_to_open, &qc::wrong_answer_block_1_hc, &mg::wrong_answer1,
     &mg::answer2},
    {&qc::wa2bfn, &qc::wa2hc, &qc::wrong_answer_2_to_open, &qc::wrong_answer_block_2_hc, &mg::wrong_answer2,
     &mg::answer3},
    {&qc::wa3bfn, &qc::wa3hc, &qc::wrong_answer_3_to_open, &qc::wrong_answer_block_3_hc, &mg::wrong_answer3,
     &mg::answer4},
};

// What every box shows once a question file went missing; the right answer keeps its slot.
constexpr const char* tampering_set[] = {tampering_text, "Looks like your gonna have to restart",
                                         "don't mess with the questions next time", "the system will be able to tell",
                                         "please play the game properly"};

// Position i of the texts goes to the field of row i: the question first, then answer1 to answer4.
void fill_record(const char* const (&texts)[5]) {
    for (size_t i = 0; i < std::size(question_rows); ++i) myglobal.*question_rows[i].field = texts[i];
}

void fill_record_with_warning() {
    const char* const warning[5] = {tampering_text, tampering_text, tampering_text, tampering_text, tampering_text};
    fill_record(warning);
}

}  // namespace

void generate_fresh_question(question_chooser& self) {
    if (!gm::instance_exists(obj_index::obj_drawquestion)) return;
    // Only slot 1 is filled; slot 0 is left as it was, which is why a block of 0 can't be used
    // below.
    for (size_t i = 0; i < std::size(question_rows); ++i) {
        (self.*question_rows[i].base_names)[1] = question_file_names[i].base_name;
        (self.*question_rows[i].keys)[1] = question_file_names[i].key;
    }
    myglobal_store& store = myglobal;
    if (store.tampering == 1) {
        fill_record(tampering_set);
        return;
    }
    gm::randomize();
    // irandom includes its upper bound, so this gives 0 or 1; a 0 is drawn again until 1 comes up.
    self.random_question_block = gm::irandom(1);
    while (self.random_question_block < 1 || self.random_question_block > 1) self.random_question_block = gm::irandom(1);
    const size_t block = static_cast<size_t>(self.random_question_block.to_int());
    for (const question_row& row : question_rows) {
        self.*row.file_to_open = (self.*row.base_names)[block] + question_file_extension;
        self.*row.block_hc = (self.*row.keys)[block];
    }

    // Set when a list has no entry at the index the question list gave (or gave none).
    bool record_unreadable = false;
    // The answer lists whose length is not the question list's: their entries do not belong
    // to the questions at the same place.
    std::string lists_that_differ;
    int question_entries = -1;   // none read in this call
    for (const question_row& row : question_rows) {
        const std::string& file = self.*row.file_to_open;
        // Checked before the list and the INI file are opened, so the early return leaves neither
        // open. The warning replaces fields that earlier rows have already filled.
        if (!gm::file_exists(file)) {
            fill_record_with_warning();
            store.tampering = 1;
            return;
        }
        const int list = gm::ds_list_create();
        store.*row.list = list;
        gm::ini_open(file);
        const std::string text = gm::base64_decode(gm::ini_read_string(question_file_section, self.*row.block_hc, ""));
        const bool questions = row.field == &mg::question;
        // An answer list that comes out empty spoils only its own slot; the other texts stay.
        if (text.empty()) {
            store.*row.field = tampering_text;
            // No question list: there is no index for the answer lists to use.
            if (questions) record_unreadable = true;
        } else {
            gm::ds_list_read(list, text);
            const int entries = gm::ds_list_size(list);
            if (questions) {
                question_entries = entries;
                self.size_of_list = entries;
                if (self.size_of_list < 1) {
                    record_unreadable = true;
                } else {
                    // The last valid index: a list of 40 entries gives 39, so the draw runs from 0
                    // to 39.
                    const gm::real last = self.size_of_list - 1;
                    self.random_question = gm::irandom(last);
                }
            } else if (question_entries >= 1 && entries != question_entries) {
                lists_that_differ += lists_that_differ.empty() ? "" : ", ";
                lists_that_differ += file + " lists " + std::to_string(entries);
                record_unreadable = true;
            }
            // Once the flag is set, later rows are still read, so that the message can name each
            // list whose length differs, but they take no entry.
            if (!record_unreadable) {
                const gm::Value entry = gm::ds_list_find_value(list, self.random_question.to_int());
                if (entry.is_undefined()) record_unreadable = true;
                else store.*row.field = gm::string(entry);
            }
        }
        // Reached by the empty and the filled case alike, so each pass frees its list and closes
        // its file before the next opens.
        gm::ds_list_destroy(list);
        gm::ini_close();
    }
    if (!lists_that_differ.empty())
        gm::show_debug_message("Question files: " + lists_that_differ + " entries where " + self.question_file_to_open +
                               " lists " + std::to_string(question_entries) + " questions; the box shows the warning");
    if (record_unreadable) fill_record_with_warning();
}
