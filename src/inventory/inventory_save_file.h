#pragma once
// The inventory save file: one line of JSON holding "max_size", "size" and "items", one
// object per slot with "key", "amount" and, for a unique item, its whole record as "data".

#include <string>

// The save text of the inventory; the inventory is unchanged afterwards.
std::string ex_inv_write(int inventory);

// A new inventory built from save text, owned by the caller, or -1 with a console line
// saying why when the text is no inventory save. Nothing outside is touched until the text
// has been checked whole. Rows it cannot use (an unknown key, a bad amount, missing rows)
// become empty slots and "size" is recounted, each repair named on the console.
int ex_inv_read(const std::string& text);

// Writes the inventory's save text to path whole (through a temporary file renamed over it),
// so an interrupted save leaves the old file as it was. False, with a console line, when it
// could not be written.
bool ex_inv_save_file(const std::string& path, int inventory);

// The inventory read from the first line of the file at path, or -1 with a console line.
int ex_inv_load_file(const std::string& path);
