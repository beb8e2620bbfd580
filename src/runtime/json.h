#pragma once
// JSON text to and from maps and lists.

#include <string>

namespace gm {

// The map as one line of JSON. Entries that own a map or list (ds_map_add_map /
// ds_map_add_list, list entries marked as map or list) are written nested; whole numbers
// are written without a fraction, undefined as null. "" for a map that does not exist.
std::string json_encode(int map);
// A new map for the text, nested maps and lists owned by it: objects become maps, arrays
// lists, numbers reals, true and false 1 and 0, null undefined. A top-level array comes
// back under the key "default". -1, with a console line, for text that is not JSON.
int json_decode(const std::string& text);

}  // namespace gm
