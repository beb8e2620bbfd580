// Sounds on SDL's dummy audio driver: voices play, stop and finish like real ones.
#include "runtime/platform/audio.h"

#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

// The headless platform opens no device; these tests open SDL's dummy one.
class Audio : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audio_open();
    }
    void TearDown() override {
        audio_close();
        PlatformTest::TearDown();
    }
};

TEST_F(PlatformTest, TheHeadlessPlatformOpensNoAudioDevice) { EXPECT_FALSE(audio_device_open()); }

TEST_F(Audio, VoicesOfDefinedSoundsPlayAndStop) {
    ASSERT_TRUE(audio_device_open());
    std::vector<int16_t> tone(44100, 0);   // one second
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>((i % 100) * 300);
    sound_define(0, tone, 22050);
    sound_define(1, tone, 44100);
    int a = audio_play_sound(0, 1, false);
    int b = audio_play_sound(0, 1, true);
    int c = audio_play_sound(1, 1, false);
    ASSERT_GE(a, 100000);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio_is_playing(a));
    EXPECT_TRUE(audio_is_playing(0));
    audio_stop_sound(a);             // one voice
    EXPECT_FALSE(audio_is_playing(a));
    EXPECT_TRUE(audio_is_playing(b));
    audio_stop_sound(0);             // every voice of sound 0
    EXPECT_FALSE(audio_is_playing(b));
    EXPECT_TRUE(audio_is_playing(c));
    audio_stop_all();
    EXPECT_FALSE(audio_is_playing(1));
}

// The device's own thread plays the voice out: a short sound ends by itself.
TEST_F(Audio, AShortSoundPlaysThroughTheDeviceToItsEnd) {
    ASSERT_TRUE(audio_device_open());
    // A quarter second: long enough that a test thread put aside on a busy machine still finds
    // it playing just after it starts.
    sound_define(4, std::vector<int16_t>(11025, 8000), 44100);
    const int voice = audio_play_sound(4, 1, false);
    ASSERT_GE(voice, 100000);
    EXPECT_TRUE(audio_is_playing(voice));
    for (int waited = 0; waited < 10000 && audio_is_playing(voice); waited += 5) SDL_Delay(5);
    EXPECT_FALSE(audio_is_playing(voice));
}

TEST_F(Audio, UnknownSoundsAreReportedAndDoNotPlay) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(audio_play_sound(77, 1, false), -1);
    sound_define(3, {}, 44100);
    EXPECT_FALSE(sound_exists(3));
    std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("sound 77 does not exist"), std::string::npos);
    EXPECT_FALSE(audio_is_playing(77));
}

}  // namespace
}  // namespace gm::testing
