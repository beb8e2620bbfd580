/*
 * Checks that the menu's click and hover sounds are brief, loud enough to hear, near zero at both
 * ends, and different from each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "assets/sounds.h"

namespace {

// An end past the buffer is clipped to its size, and an empty range gives 0.
int peak(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int most = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i) most = std::max(most, std::abs(samples[i]));
    return most;
}

}  // namespace

TEST(MenuSounds, AreShortAudibleTicksThatStartAndEndInSilence) {
    for (const std::vector<int16_t>& sound : {make_click_sound(), make_hover_sound()}) {
        ASSERT_FALSE(sound.empty());
        EXPECT_LT(sound.size(), static_cast<size_t>(sound_rate / 5));   // under 0.2 s
        EXPECT_GT(peak(sound, 0, sound.size()), 8000);
        EXPECT_LT(std::abs(sound.front()), 500);
        EXPECT_LT(std::abs(sound.back()), 500);
    }
    EXPECT_NE(make_click_sound(), make_hover_sound());
}
