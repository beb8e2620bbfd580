#pragma once
// Random input for soak runs of the whole game: from a seed, a scripted-input text (one
// event per line, as vertiloom-headless --input reads it) in which every frame may press or
// release keys (F1 to F12 among them), move the pointer in and around the window, press and
// release buttons, turn the wheel, pause and resume, lose and regain focus, and plug in a pad.
// Escape is left out: it ends the run at once.

#include <cstdint>
#include <string>

namespace devtools {

std::string monkey_script(uint64_t seed, int frames);

}  // namespace devtools
