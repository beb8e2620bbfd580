#include "devtools/debug_output.h"

#include "level/generator/myglobal_access.h"

void debug_output_on_off() { myglobal().fileoutput = 1; }
