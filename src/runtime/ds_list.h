#pragma once
// Lists of values behind numbered handles. The creator destroys them.

#include <string>

#include "runtime/value.h"

namespace gm {

int ds_list_create();
void ds_list_destroy(int list);
bool ds_list_exists(int list);
void ds_list_add(int list, const Value& v);
void ds_list_insert(int list, int pos, const Value& v);
void ds_list_delete(int list, int pos);
void ds_list_replace(int list, int pos, const Value& v);
void ds_list_set(int list, int pos, const Value& v);   // grows the list with 0 when past the end
Value ds_list_find_value(int list, int pos);           // undefined outside
int ds_list_find_index(int list, const Value& v);      // -1 when absent
int ds_list_size(int list);
bool ds_list_empty(int list);
void ds_list_clear(int list);
// Numbers before texts; numbers by value, texts byte-wise.
void ds_list_sort(int list, bool ascending);
// dest becomes a copy of source; nested maps and lists stay owned by source alone.
void ds_list_copy(int dest, int source);
// The entry at pos holds a map (or list) that is freed with this list.
void ds_list_mark_as_map(int list, int pos);
void ds_list_mark_as_list(int list, int pos);
// Whether the entry at pos owns a map (or list); false outside the list.
bool ds_list_is_map(int list, int pos);
bool ds_list_is_list(int list, int pos);
// The runtime's hexadecimal list text; an invalid text leaves the list empty.
std::string ds_list_write(int list);
void ds_list_read(int list, const std::string& text);
int ds_list_count();   // live lists, for leak checks
void ds_list_destroy_run_owned();   // a restart: every one the run made goes

}  // namespace gm
