#pragma once
// Priority queues behind numbered handles; equal priorities leave first-in, first-out.

#include "runtime/value.h"

namespace gm {

int ds_priority_create();
void ds_priority_destroy(int queue);
bool ds_priority_exists(int queue);
void ds_priority_add(int queue, const Value& v, real priority);
void ds_priority_change_priority(int queue, const Value& v, real priority);
void ds_priority_delete_value(int queue, const Value& v);
Value ds_priority_delete_min(int queue);   // undefined when empty
Value ds_priority_delete_max(int queue);
Value ds_priority_find_min(int queue);
Value ds_priority_find_max(int queue);
Value ds_priority_find_priority(int queue, const Value& v);
int ds_priority_size(int queue);
bool ds_priority_empty(int queue);
void ds_priority_clear(int queue);
int ds_priority_count();   // live queues, for leak checks
void ds_priority_destroy_run_owned();   // a restart: every one the run made goes

}  // namespace gm
