#include "assets/sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/platform/audio.h"

namespace {

// A tone that glides from one pitch to another under a sharp attack and an exponential
// decay, so that it reads as a short tick rather than a beep.
std::vector<int16_t> tone(double seconds, double start_hz, double end_hz, double decay_per_s,
                          double peak) {
    const int count = static_cast<int>(seconds * sound_rate);
    std::vector<int16_t> samples(count);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sound_rate;
        double hz = start_hz + (end_hz - start_hz) * (t / seconds);
        phase += 2 * std::numbers::pi * hz / sound_rate;
        double attack = std::min(1.0, t / 0.002);
        double fade_out = std::min(1.0, (seconds - t) / 0.004);   // no click at the end
        double envelope = attack * fade_out * std::exp(-decay_per_s * t);
        samples[i] = static_cast<int16_t>(std::lround(peak * 32767 * envelope * std::sin(phase)));
    }
    return samples;
}

}  // namespace

std::vector<int16_t> make_click_sound() { return tone(0.06, 1400, 700, 60, 0.7); }
std::vector<int16_t> make_hover_sound() { return tone(0.09, 520, 880, 30, 0.35); }

void sounds_register() {
    gm::sound_define(snd_menu_click, make_click_sound(), sound_rate);
    gm::sound_define(snd_menu_hover, make_hover_sound(), sound_rate);
}
