/*
 * Builds one dump from the shared store and the key object's fields, sending it to the console
 * and, line by line, to a file. The block lookups fill fields of self first, and the printing at
 * the end reads those fields back. File output goes through dump_file, which checks the switches
 * again at each write, so the console part runs the same whether or not a file is open.
 */
#include "devtools/debug_dump.h"

#include <string>

#include "devtools/obj_debug_text_keys.h"
#include "runtime/clock.h"
#include "runtime/console.h"
#include "runtime/ds_grid.h"
#include "runtime/files.h"
#include "runtime/number_text.h"
#include "runtime/random.h"
#include "startup/myglobal_store.h"

namespace {

const std::string start_marker = "************Start Of Debug Message Section************";
const std::string end_marker = "************End Of Debug Message Section************";
const std::string asterisks(54, '*');

bool file_switches_on() { return myglobal.debug_visuals == 1 && myglobal.fileoutput == 1; }

// The dump file of one key press: open only when the switches were on at its start.
class dump_file {
public:
    // With either switch off no file is opened and handle_ stays -1, which turns the other methods
    // into no-ops.
    dump_file() {
        if (file_switches_on()) handle_ = gm::file_text_open_write(gm::working_directory() + "debugoutput.txt");
    }
    bool open() const { return handle_ >= 0; }
    void line(const std::string& text) {
        // The switches are tested again here, so clearing one in mid-dump stops further lines but
        // keeps the handle for close().
        if (!open() || !file_switches_on()) return;
        gm::file_text_write_string(handle_, text);
        gm::file_text_writeln(handle_);
    }
    void text(const std::string& text) {
        if (open() && file_switches_on()) gm::file_text_write_string(handle_, text);
    }
    // Tests only the handle, not the switches, so an opened file is closed even if a switch has
    // since gone off. No destructor does this, so the dump has to call it.
    void close() {
        if (open()) gm::file_text_close(handle_);
        handle_ = -1;
    }

private:
    int handle_ = -1;
};

// To the console and, when the file is open, the same line to the file.
void both(dump_file& file, const std::string& text) {
    gm::show_debug_message(text);
    file.line(text);
}

// A label is present when it is a number above 0.5 or a text that is not empty.
bool present(const gm::Value& v) {
    // Block number 0 counts as absent and gets no line, while a text such as "On Row 0" does. A
    // value of any other type is absent too.
    if (v.is_number()) return v.as_real() > 0.5;
    return v.is_string() && !v.as_string().empty();
}

gm::Value block_at(gm::real column, gm::real row) {
    return gm::ds_grid_get(myglobal.screen_block_number, column.to_int(), row.to_int());
}

}  // namespace

void debug_dump(obj_debug_text_keys& self) {
    myglobal_store& mg = myglobal;
    const std::string seed_line = "seed was set at " + gm::string(gm::random_get_seed());
    const std::string x_line = "x position = " + gm::string(mg.mousexat);
    const std::string y_line = "y position = " + gm::string(mg.mouseyat);

    dump_file file;
    file.line(start_marker);
    file.line(gm::date_datetime_string(gm::date_current_datetime()));
    file.line(asterisks);
    file.line(seed_line);
    file.line(x_line);
    file.line(y_line);

    for (const std::string& line : {start_marker, seed_line, x_line, y_line}) gm::show_debug_message(line);

    // Without two numeric coordinates no lookup is made, and the two neighbour fields keep
    // whatever they held before.
    if (mg.mousexat.is_number() && mg.mouseyat.is_number()) {
        const gm::real column = mg.mousexat.as_real(), row = mg.mouseyat.as_real();
        // The neighbours are read only when they lie inside the grid's top and left edges. For
        // column 2, row 0, numbertoleft is block (1, 0) and numberabove becomes "On Row 0".
        if (column > 0) self.numbertoleft = block_at(column - 1, row);
        if (row > 0) self.numberabove = block_at(column, row - 1);
        if (row == 0) {
            self.numbernumberundery0 = block_at(column, row);
            self.numberabove = "On Row 0";
            both(file, gm::string(self.numbernumberundery0) + " ypos");
        }
        if (column == 0) {
            self.numbernumberunderx0 = block_at(column, row);
            self.numbertoleft = "On Column 0";
            both(file, gm::string(self.numbernumberunderx0) + " xpos");
        }
    }

    if (present(self.numberabove)) both(file, gm::string(self.numberabove) + " numberabove");
    if (present(self.numbertoleft)) both(file, gm::string(self.numbertoleft) + " number to left");

    gm::show_debug_message("");
    file.text("");
    gm::show_debug_message(end_marker);
    file.line(end_marker);
    file.close();
}
