#pragma once
// Joining values into one text, arrays from arguments or from a text, sorting and printing
// arrays, and cutting a text into fields. Values are texts or numbers; numbers join in their
// printed form (whole numbers without decimals, others with two). Flags are true above 0.5.

#include <optional>
#include <string>
#include <vector>

#include "runtime/real.h"
#include "runtime/value.h"

using value_array = gm::ValueArray;

// Writes the joined texts of the values as one console line; returns 0.
int log(const value_array& values);
std::string string_build(const value_array& values);
// Joined with ", " between values.
std::string string_build_comma(const value_array& values);

// An array of the arguments; nothing (undefined) for no arguments.
std::optional<value_array> array_create_unused(const value_array& values);

// The pieces of the text between separators, as texts or, with the number flag, as numbers.
// Nothing (the number 0) when no piece was stored. A non-number piece under the number flag
// is reported by the number reader and stored as 0.
std::optional<value_array> array_create_from_string(const std::string& separator,
                                                    gm::real store_numbers,
                                                    const std::string& text);

// The order of the runtime's list sort (numbers by value, then texts byte by byte); the
// descending order is the exact reverse. In place: sorts the array given and returns nothing (the game's 0).
// Otherwise returns a sorted copy, or nothing (undefined) for an empty array.
std::optional<value_array> array_sort(value_array& array, gm::real ascending, gm::real in_place);

// "{ a, b }", or with the bare flag "a,b".
std::string array_to_string(const std::string& separator, gm::real bare, const value_array& array);

// The fields of the text between separators. A separator at the very end gives no empty last
// field and an empty text gives none at all; with drop_empty every empty field is dropped.
// An empty separator gives the whole text as one field.
std::vector<std::string> string_parse_fields(std::string text, const std::string& separator,
                                             gm::real drop_empty);
// The game's form: a new list of the fields, owned by the caller.
int string_parse(const std::string& text, const std::string& separator, gm::real drop_empty);
