#pragma once
// Splitting one line of an item table into fields. A field that begins with a double quote
// runs to the first separator outside quotes and loses its enclosing quotes, with each pair
// of double quotes inside standing for one. Nothing is trimmed; a separator at the very end
// adds no empty field and an empty line gives no fields.

#include <string>
#include <vector>

#include "runtime/real.h"

std::vector<std::string> csv_parse_fields(std::string line, char separator);

// The game's form: a new list of the fields, owned by the caller; with convert each field is
// stored as its number (a field that spells none is reported by the number reader and stored as 0).
int csv_parse_line(const std::string& line, char separator, gm::real convert = 0);
