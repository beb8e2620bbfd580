/*
 * Plays sounds defined from sample buffers, through a mixer library that is bound when the device
 * is first opened. A definition only stores samples; the first play with an open device converts
 * them to the device's format and wraps them in a chunk, which later plays reuse. Each play
 * records a voice that ties an id to a mixer channel. Channels get reused, so a voice is checked
 * against what its channel is playing now before it is acted on. The device_open flag guards the
 * calls through the bound function pointers, and closing the device drops voices and chunks but
 * keeps the samples, so sounds can play again after reopening.
 */
#include "runtime/platform/audio.h"
#include "runtime/console.h"
#include "runtime/platform/late_library.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace gm {

namespace {

// Voice ids and sound indexes are passed through the same parameter, so sound indexes have to stay
// below this number to be told apart.
constexpr int first_voice = 100000;
constexpr int channel_count = 32;

// SDL2_mixer is opened with the audio device, not linked: the headless runs and the tests that
// open no device never load it and the twenty-odd libraries it brings.
constexpr const char* mixer_file = "libSDL2_mixer-2.0.so.0";
constexpr const char* mixer_package = "libsdl2-mixer-2.0-0";

// The mixer's functions the game calls, bound when the device first opens; each is called
// only while the device is open.
struct Mixer {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_GetChunk) GetChunk = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_MasterVolume) MasterVolume = nullptr;
};
Mixer mixer;

// Opens the library once and binds every function; a console line says what is missing.
bool bind_mixer() {
    static LateLibrary library(mixer_file);
    // As a static this is worked out once, so a failed load is not tried again by a later
    // audio_open. The chain stops at the first function that cannot be bound.
    static const bool bound =
        library.bind(mixer.OpenAudio, "Mix_OpenAudio") && library.bind(mixer.CloseAudio, "Mix_CloseAudio") &&
        library.bind(mixer.QuerySpec, "Mix_QuerySpec") &&
        library.bind(mixer.AllocateChannels, "Mix_AllocateChannels") &&
        library.bind(mixer.QuickLoad_RAW, "Mix_QuickLoad_RAW") && library.bind(mixer.FreeChunk, "Mix_FreeChunk") &&
        library.bind(mixer.PlayChannel, "Mix_PlayChannel") && library.bind(mixer.Playing, "Mix_Playing") &&
        library.bind(mixer.GetChunk, "Mix_GetChunk") && library.bind(mixer.HaltChannel, "Mix_HaltChannel") &&
        library.bind(mixer.Volume, "Mix_Volume") && library.bind(mixer.MasterVolume, "Mix_MasterVolume");
    if (!bound)
        console_printf("audio: the sound library could not be loaded (%s); install the package %s. "
                       "Playing silently\n", library.error().c_str(), mixer_package);
    return bound;
}

struct Sound {
    std::vector<int16_t> samples;
    int rate = 44100;
    // The chunk points into this buffer, as Mix_QuickLoad_RAW makes no copy, so it must not be
    // resized or freed while the chunk exists.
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
// Only ever counts up, even across closing and reopening, so an old id does not come to mean a
// newer voice.
int next_voice = first_voice;
bool device_open = false;

int mix_volume(double gain) {
    // Maps 0..1 onto the mixer's 0..128: a gain of 0.5 gives 64, and one of 1.7 is held to 128.
    return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// Converts the sound to the device's format once the device is open.
Mix_Chunk* chunk_of(Sound& s) {
    // Returns the chunk made earlier, or null when there is none and none can be made now.
    if (s.chunk || !device_open || s.samples.empty()) return s.chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    mixer.QuerySpec(&freq, &format, &channels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, s.rate, format, channels, freq) < 0) return nullptr;
    size_t bytes = s.samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input. Going from 22050 Hz mono to 44100 Hz stereo in 16 bits, for instance, ends
    // at about four times the bytes.
    s.converted.assign(bytes * std::max(cvt.len_mult, 1), 0);
    std::memcpy(s.converted.data(), s.samples.data(), bytes);
    cvt.buf = s.converted.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
    // Cut to the converted length before the chunk is made; otherwise the unused room at the end
    // would be played too.
    s.converted.resize(cvt.needed ? cvt.len_cvt : bytes);
    s.chunk = mixer.QuickLoad_RAW(s.converted.data(), static_cast<Uint32>(s.converted.size()));
    return s.chunk;
}

void free_chunk(Sound& s) {
    // The chunk goes before the buffer it points into. A chunk exists only if the device was
    // opened, so the function pointer is bound here.
    if (s.chunk) mixer.FreeChunk(s.chunk);
    s.chunk = nullptr;
    s.converted.clear();
}

// A voice whose channel has finished, or now plays something else, is gone.
bool voice_live(const Voice& v) {
    // The negative check matters because Mix_Playing(-1) counts all playing channels rather than
    // asking about one.
    if (!device_open || v.channel < 0 || !mixer.Playing(v.channel)) return false;
    auto it = sounds.find(v.sound);
    return it != sounds.end() && mixer.GetChunk(v.channel) == it->second.chunk;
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
    // Voices still playing the old definition are halted first, since their channels read from the
    // buffer that free_chunk clears. A redefined sound keeps its gain.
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
    // Must come before the new play: if the same sound were given the channel of a finished voice,
    // the chunk would match and the old voice would look live again.
    forget_finished();
    // Channel -1 asks for any free one, and the call fails when all 32 are busy. A loop count of
    // -1 repeats without end, and 0 plays once.
    int channel = mixer.PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;
    // A channel keeps its volume from whatever played on it before, so it is set for every play.
    mixer.Volume(channel, mix_volume(it->second.gain));
    int id = next_voice++;
    voices[id] = {sound, channel};
    return id;
}

void audio_stop_sound(int sound_or_voice) {
    if (!device_open) return;
    for (auto& [id, v] : voices) {
        if ((id == sound_or_voice || v.sound == sound_or_voice) && voice_live(v))
            mixer.HaltChannel(v.channel);
    }
    // Erasing waits until the loop is over, as it would invalidate the iterator; the voices just
    // halted now count as finished.
    forget_finished();
}

void audio_stop_all() {
    if (device_open) mixer.HaltChannel(-1);
    voices.clear();
}

bool audio_is_playing(int sound_or_voice) {
    for (const auto& [id, v] : voices)
        if ((id == sound_or_voice || v.sound == sound_or_voice) && voice_live(v)) return true;
    return false;
}

void audio_sound_gain(int sound_or_voice, real gain, real /*time_ms*/) {
    auto it = sounds.find(sound_or_voice);
    // Stored for later plays only when the number is a sound; a single voice's gain lives on its
    // channel alone.
    if (it != sounds.end()) it->second.gain = std::clamp(gain.value(), 0.0, 1.0);
    for (const auto& [id, v] : voices) {
        if ((id == sound_or_voice || v.sound == sound_or_voice) && voice_live(v))
            mixer.Volume(v.channel, mix_volume(gain.value()));
    }
}

void audio_master_gain(real gain) {
    if (device_open) mixer.MasterVolume(mix_volume(gain.value()));
}

void audio_open() {
    if (device_open || !bind_mixer()) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mixer.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        console_printf("audio: no sound device (%s); playing silently\n", SDL_GetError());
        return;
    }
    mixer.AllocateChannels(channel_count);
    // Set last, so that after a failed open the guards elsewhere keep the mixer from being called.
    device_open = true;
}

void audio_close() {
    if (!device_open) return;
    mixer.HaltChannel(-1);
    voices.clear();
    // Chunks are in this device's format and are freed while the mixer is still open; chunk_of
    // builds them anew from the samples after the next open.
    for (auto& [index, s] : sounds) free_chunk(s);
    mixer.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_open = false;
}

bool audio_device_open() { return device_open; }

}  // namespace gm
