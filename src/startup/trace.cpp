#include "startup/trace.h"

void trace(const stand_in::value& v) { stand_in::show_debug_message(stand_in::string(v)); }
