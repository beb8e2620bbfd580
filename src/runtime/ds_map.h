#pragma once
// Maps from values to values behind numbered handles. The creator destroys them; nested
// maps and lists added with ds_map_add_map / ds_map_add_list are freed with their owner.

#include "runtime/value.h"

namespace gm {

int ds_map_create();
void ds_map_destroy(int map);
bool ds_map_exists(int map);
bool ds_map_add(int map, const Value& key, const Value& v);      // keeps an existing value
void ds_map_set(int map, const Value& key, const Value& v);
bool ds_map_replace(int map, const Value& key, const Value& v);
void ds_map_add_map(int map, const Value& key, int child_map);
void ds_map_add_list(int map, const Value& key, int child_list);
Value ds_map_find_value(int map, const Value& key);                // undefined when absent
bool ds_map_key_exists(int map, const Value& key);
void ds_map_delete(int map, const Value& key);
int ds_map_size(int map);
void ds_map_clear(int map);
void ds_map_copy(int dest, int source);
Value ds_map_find_first(int map);                  // undefined for an empty map
Value ds_map_find_next(int map, const Value& key); // undefined after the last key
bool ds_map_is_map(int map, const Value& key);
bool ds_map_is_list(int map, const Value& key);
int ds_map_count();   // live maps, for leak checks

}  // namespace gm
