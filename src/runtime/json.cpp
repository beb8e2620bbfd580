/*
 * Turns a map into JSON text and JSON text back into maps and lists. For writing, json_encode
 * builds a document tree by recursing between encode_map and encode_list, which share two stacks
 * of open ids so that a map or list nested in itself becomes null instead of recursing forever.
 * For reading, json_decode parses the text, and decode_object and decode_array build each child
 * structure before attaching it to its parent. The ordered document type keeps members in the
 * order the map is walked.
 */
#include "runtime/json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "runtime/console.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/ds_nesting.h"

namespace gm {

namespace {

using Json = nlohmann::ordered_json;

// open_maps and open_lists are the structures being written, to stop one that holds itself.
Json encode_map(int map, std::vector<int>& open_maps, std::vector<int>& open_lists);
Json encode_list(int list, std::vector<int>& open_maps, std::vector<int>& open_lists);

// JSON has no text for infinity or NaN, so both become null. A whole number below 9.0e15 in size
// becomes an integer, so 3.0 is written as 3; the bound also keeps the cast inside the int64_t
// range.
Json encode_number(double d) {
    if (!std::isfinite(d)) return nullptr;
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
    return d;
}

Json encode_value(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::undefined: return nullptr;
    case Value::Kind::real:
    case Value::Kind::handle: return encode_number(v.as_real().value());
    case Value::Kind::string: return v.as_string();
    case Value::Kind::array: {
        Json out = Json::array();
        for (const Value& e : v.array()) out.push_back(encode_value(e));
        return out;
    }
    }
    return nullptr;
}

bool is_open(const std::vector<int>& open, int id) {
    for (int o : open) {
        if (o == id) return true;
    }
    return false;
}

Json encode_nested(bool is_map, const Value& held, std::vector<int>& open_maps,
                   std::vector<int>& open_lists) {
    int child = held.as_real().to_int();
    bool exists = is_map ? ds_map_exists(child) : ds_list_exists(child);
    // Maps and lists are checked against separate stacks because the same number can name one of
    // each: list 3 inside map 3 is not a cycle.
    if (!exists || is_open(is_map ? open_maps : open_lists, child)) {
        show_debug_message(std::string("json_encode: nested ") + (is_map ? "map " : "list ") +
                           std::to_string(child) +
                           (exists ? " holds itself" : " does not exist") + "; written as null");
        return nullptr;
    }
    return is_map ? encode_map(child, open_maps, open_lists)
                  : encode_list(child, open_maps, open_lists);
}

// Members are named by the key's text, so two keys with the same text share one member and the
// later value wins.
Json encode_map(int map, std::vector<int>& open_maps, std::vector<int>& open_lists) {
    open_maps.push_back(map);
    Json out = Json::object();
    for (Value key = ds_map_find_first(map); !key.is_undefined();
         key = ds_map_find_next(map, key)) {
        Value v = ds_map_find_value(map, key);
        bool nested_map = ds_map_is_map(map, key);
        if (nested_map || ds_map_is_list(map, key)) {
            out[string(key)] = encode_nested(nested_map, v, open_maps, open_lists);
        } else {
            out[string(key)] = encode_value(v);
        }
    }
    // The stack holds just the path from the root to here. Popping lets a map reached twice by
    // separate branches be written in full both times.
    open_maps.pop_back();
    return out;
}

Json encode_list(int list, std::vector<int>& open_maps, std::vector<int>& open_lists) {
    open_lists.push_back(list);
    Json out = Json::array();
    for (int i = 0; i < ds_list_size(list); ++i) {
        Value v = ds_list_find_value(list, i);
        bool nested_map = ds_list_is_map(list, i);
        if (nested_map || ds_list_is_list(list, i)) {
            out.push_back(encode_nested(nested_map, v, open_maps, open_lists));
        } else {
            out.push_back(encode_value(v));
        }
    }
    open_lists.pop_back();
    return out;
}

int decode_object(const Json& object);
int decode_array(const Json& array);

// A JSON scalar as a value; objects and arrays are handled by the callers.
Value decode_scalar(const Json& j) {
    if (j.is_boolean()) return Value(j.get<bool>() ? 1 : 0);
    // Every number passes through double, so integers beyond 2^53 may lose their lowest digits.
    if (j.is_number()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    return Value();
}

int decode_object(const Json& object) {
    int map = ds_map_create();
    for (const auto& [key, member] : object.items()) {
        if (member.is_object()) {
            ds_map_add_map(map, key, decode_object(member));
        } else if (member.is_array()) {
            ds_map_add_list(map, key, decode_array(member));
        } else {
            ds_map_set(map, key, decode_scalar(member));
        }
    }
    return map;
}

int decode_array(const Json& array) {
    int list = ds_list_create();
    for (const Json& element : array) {
        if (element.is_object()) {
            ds_list_add(list, ds_nested_value(DsNest::map, decode_object(element)));
            // The mark goes by position, so it must directly follow the add: after the third
            // element the size is 3 and entry 2 is marked. encode_list relies on such marks to
            // write the entry nested rather than as a number.
            ds_list_mark_as_map(list, ds_list_size(list) - 1);
        } else if (element.is_array()) {
            ds_list_add(list, ds_nested_value(DsNest::list, decode_array(element)));
            ds_list_mark_as_list(list, ds_list_size(list) - 1);
        } else {
            ds_list_add(list, decode_scalar(element));
        }
    }
    return list;
}

}  // namespace

std::string json_encode(int map) {
    if (!ds_map_exists(map)) {
        show_debug_message("json_encode: map " + std::to_string(map) + " does not exist");
        return "";
    }
    std::vector<int> open_maps;
    std::vector<int> open_lists;
    Json document = encode_map(map, open_maps, open_lists);
    // Indent -1 gives a single line, and non-ASCII text stays as UTF-8. Invalid UTF-8 is
    // substituted by the replacement character; the default handler would throw.
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int json_decode(const std::string& text) {
    Json document = Json::parse(text, nullptr, false);
    // Parsing was told not to throw, so bad text arrives as a discarded document. A lone scalar
    // such as 5 is valid JSON but has no map form, so it is refused too.
    if (document.is_discarded() || !(document.is_object() || document.is_array())) {
        show_debug_message("json_decode: the text is not a JSON object or array");
        return -1;
    }
    if (document.is_object()) return decode_object(document);
    int map = ds_map_create();
    ds_map_add_list(map, "default", decode_array(document));
    return map;
}

}  // namespace gm
