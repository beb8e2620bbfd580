/*
 * Joins values into texts, cuts texts into arrays or fields, and sorts arrays. The joining
 * functions all go through join and differ only in separator and frame. Where an array result
 * would be empty, the array functions return an empty optional, so callers must test before using
 * it.
 */
#include "startup/string_utilities.h"

#include <algorithm>

#include "runtime/console.h"
#include "runtime/ds_sort_order.h"
#include "runtime/number_text.h"

namespace {

std::string join(const value_array& values, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += separator;
        text += gm::string(values[i]);
    }
    return text;
}

// Occurrences of the separator, overlapping ones included.
std::size_t count_occurrences(const std::string& text, const std::string& separator) {
    // An empty separator would match at every position; counting none leaves the text as one
    // piece.
    if (separator.empty()) return 0;
    std::size_t count = 0;
    // Moving on by one character finds overlaps: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, at + 1))
        ++count;
    return count;
}

gm::Value piece_value(const std::string& piece, bool as_number) {
    if (!as_number) return piece;
    return gm::real_from_string(piece);
}

}  // namespace

int log(const value_array& values) {
    gm::show_debug_message(join(values, ""));
    return 0;
}

std::string string_build(const value_array& values) { return join(values, ""); }

std::string string_build_comma(const value_array& values) { return join(values, ", "); }

std::optional<value_array> array_create_unused(const value_array& values) {
    if (values.empty()) return std::nullopt;
    return values;
}

std::optional<value_array> array_create_from_string(const std::string& separator,
                                                    gm::real store_numbers,
                                                    const std::string& text) {
    const bool as_number = static_cast<bool>(store_numbers);
    value_array pieces;
    std::string rest = text;
    const std::size_t n = count_occurrences(rest, separator);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t at = rest.find(separator);
        // Overlapping occurrences can run out before the count does: nothing is left to cut.
        if (at == std::string::npos) break;
        pieces.push_back(piece_value(rest.substr(0, at), as_number));
        rest.erase(0, at + 1);
    }
    // A separator at the very end leaves no rest and adds no empty piece: "a,b," gives two pieces,
    // while "a,,b" gives three with an empty one in the middle.
    if (!rest.empty()) pieces.push_back(piece_value(rest, as_number));
    // Only an empty text gets here without pieces.
    if (pieces.empty()) return std::nullopt;
    return pieces;
}

// Sorts a copy, and the caller's array changes only when in_place is true. An empty optional
// therefore means either sorted in place or nothing to sort.
std::optional<value_array> array_sort(value_array& array, gm::real ascending, gm::real in_place) {
    value_array sorted = array;
    if (static_cast<bool>(ascending)) {
        std::stable_sort(sorted.begin(), sorted.end(), gm::ds_sort_before);
    } else {
        // Swapping the arguments, not reversing an ascending result, keeps equal elements in their
        // original order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const gm::Value& a, const gm::Value& b) { return gm::ds_sort_before(b, a); });
    }
    if (static_cast<bool>(in_place)) {
        array = std::move(sorted);
        return std::nullopt;
    }
    if (sorted.empty()) return std::nullopt;
    return sorted;
}

std::string array_to_string(const std::string& separator, gm::real bare, const value_array& array) {
    const bool plain = static_cast<bool>(bare);
    std::string text = plain ? "" : "{ ";
    // With separator "," the values 1 and 2 give "1,2" when bare and "{ 1, 2 }" otherwise; an
    // empty array in braces keeps both inner blanks.
    text += join(array, plain ? separator : separator + " ");
    if (!plain) text += " }";
    return text;
}

std::vector<std::string> string_parse_fields(std::string text, const std::string& separator,
                                             gm::real drop_empty) {
    const bool drop = static_cast<bool>(drop_empty);
    std::vector<std::string> fields;
    // start is where the rest of the text begins: one pass, however long the text.
    std::size_t start = 0;
    // A text ending in a separator leaves start at the size, so no empty last field is added,
    // whatever drop_empty says.
    while (start < text.size()) {
        // An empty separator would be found at start each time and never move it forward, so the
        // whole text becomes one field.
        std::size_t at = separator.empty() ? std::string::npos : text.find(separator, start);
        if (at == std::string::npos) {
            fields.push_back(text.substr(start));
            break;
        }
        // A match right at start means an empty field: "a,,b" gives "a", "", "b", or just "a", "b"
        // when dropping.
        if (!(at == start && drop)) fields.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    return fields;
}
