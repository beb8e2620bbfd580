/*
 * Turns a value into text and writes it to the console.
 */
#include "startup/trace.h"

#include "runtime/console.h"

void trace(const gm::Value& v) { gm::show_debug_message(gm::string(v)); }
