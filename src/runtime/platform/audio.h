#pragma once
// Sound through SDL2_mixer. Sounds are PCM buffers the game makes in code; each play is a
// voice with its own id. Without an audio device, or without the sound library (opened with the
// device), everything is silent and nothing fails.

#include <cstdint>
#include <vector>

#include "runtime/real.h"

namespace gm {

// Mono signed 16-bit samples at the given rate.
void sound_define(int sound, const std::vector<int16_t>& samples, int rate);
bool sound_exists(int sound);

// A new voice id (100000 and up), or -1 when the sound is unknown or cannot play.
int audio_play_sound(int sound, int priority, bool loop);
// A sound index stops all its voices; a voice id stops that voice.
void audio_stop_sound(int sound_or_voice);
void audio_stop_all();
bool audio_is_playing(int sound_or_voice);
// Gain 0..1 of a sound (its later voices too) or of one voice; `time_ms` is accepted, the
// change is immediate.
void audio_sound_gain(int sound_or_voice, real gain, real time_ms);
void audio_master_gain(real gain);

// For the platform: open and close the device (a missing device or sound library is one
// console line).
void audio_open();
void audio_close();
bool audio_device_open();

}  // namespace gm
