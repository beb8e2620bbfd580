#pragma once
// Switches the debug file output on; every floor build calls it.
void debug_output_on_off();
