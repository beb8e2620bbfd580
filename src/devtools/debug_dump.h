#pragma once
// The Enter key's debug dump: the seed, the block last clicked and the block numbers above and
// to the left of it, on the console and, while myglobal.debug_visuals and myglobal.fileoutput
// are both 1, in "debugoutput.txt" of the working folder (replaced by every dump).

class obj_debug_text_keys;

void debug_dump(obj_debug_text_keys& self);
