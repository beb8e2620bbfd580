/*
 * Raises one of the dump file's two switches; debug_visuals is the other.
 */
#include "devtools/debug_output.h"

#include "startup/myglobal_store.h"

void debug_output_on_off() { myglobal.fileoutput = 1; }
