#include "runtime/platform/audio.h"
#include "runtime/console.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace gm {

namespace {

constexpr int first_voice = 100000;
constexpr int channel_count = 32;

struct Sound {
    std::vector<int16_t> samples;
    int rate = 44100;
    std::vector<Uint8> converted;   // in the device's format
    Mix_Chunk* chunk = nullptr;
    double gain = 1.0;
};

struct Voice {
    int sound = -1;
    int channel = -1;
};

std::map<int, Sound> sounds;
std::map<int, Voice> voices;
int next_voice = first_voice;
bool device_open = false;

int mix_volume(double gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// Converts the sound to the device's format once the device is open.
Mix_Chunk* chunk_of(Sound& s) {
    if (s.chunk || !device_open || s.samples.empty()) return s.chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, s.rate, format, channels, freq) < 0) return nullptr;
    size_t bytes = s.samples.size() * sizeof(int16_t);
    s.converted.assign(bytes * std::max(cvt.len_mult, 1), 0);
    std::memcpy(s.converted.data(), s.samples.data(), bytes);
    cvt.buf = s.converted.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
    s.converted.resize(cvt.needed ? cvt.len_cvt : bytes);
    s.chunk = Mix_QuickLoad_RAW(s.converted.data(), static_cast<Uint32>(s.converted.size()));
    return s.chunk;
}

void free_chunk(Sound& s) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    s.chunk = nullptr;
    s.converted.clear();
}

// A voice whose channel has finished, or now plays something else, is gone.
bool voice_live(const Voice& v) {
    if (!device_open || v.channel < 0 || !Mix_Playing(v.channel)) return false;
    auto it = sounds.find(v.sound);
    return it != sounds.end() && Mix_GetChunk(v.channel) == it->second.chunk;
}

void forget_finished() {
    std::erase_if(voices, [](const auto& entry) { return !voice_live(entry.second); });
}

}  // namespace

void sound_define(int sound, const std::vector<int16_t>& samples, int rate) {
    if (samples.empty() || rate <= 0) {
        console_printf("sound_define: sound %d has no samples or a rate of %d; ignored\n", sound,
                    rate);
        return;
    }
    audio_stop_sound(sound);
    Sound& s = sounds[sound];
    free_chunk(s);
    s.samples = samples;
    s.rate = rate;
}

bool sound_exists(int sound) { return sounds.count(sound) > 0; }

int audio_play_sound(int sound, int /*priority*/, bool loop) {
    auto it = sounds.find(sound);
    if (it == sounds.end()) {
        console_printf("audio_play_sound: sound %d does not exist\n", sound);
        return -1;
    }
    Mix_Chunk* chunk = chunk_of(it->second);
    if (!chunk) return -1;
    forget_finished();
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;
    Mix_Volume(channel, mix_volume(it->second.gain));
    int id = next_voice++;
    voices[id] = {sound, channel};
    return id;
}

void audio_stop_sound(int sound_or_voice) {
    if (!device_open) return;
    for (auto& [id, v] : voices) {
        if ((id == sound_or_voice || v.sound == sound_or_voice) && voice_live(v))
            Mix_HaltChannel(v.channel);
    }
    forget_finished();
}

void audio_stop_all() {
    if (device_open) Mix_HaltChannel(-1);
    voices.clear();
}

bool audio_is_playing(int sound_or_voice) {
    for (const auto& [id, v] : voices)
        if ((id == sound_or_voice || v.sound == sound_or_voice) && voice_live(v)) return true;
    return false;
}

void audio_sound_gain(int sound_or_voice, real gain, real /*time_ms*/) {
    auto it = sounds.find(sound_or_voice);
    if (it != sounds.end()) it->second.gain = std::clamp(gain.value(), 0.0, 1.0);
    for (const auto& [id, v] : voices) {
        if ((id == sound_or_voice || v.sound == sound_or_voice) && voice_live(v))
            Mix_Volume(v.channel, mix_volume(gain.value()));
    }
}

void audio_master_gain(real gain) {
    if (device_open) Mix_MasterVolume(mix_volume(gain.value()));
}

void audio_open() {
    if (device_open) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        console_printf("audio: no sound device (%s); playing silently\n", SDL_GetError());
        return;
    }
    Mix_AllocateChannels(channel_count);
    device_open = true;
}

void audio_close() {
    if (!device_open) return;
    Mix_HaltChannel(-1);
    voices.clear();
    for (auto& [index, s] : sounds) free_chunk(s);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_open = false;
}

bool audio_device_open() { return device_open; }

}  // namespace gm
