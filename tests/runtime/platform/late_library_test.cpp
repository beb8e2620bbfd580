// Libraries opened when first needed: one that is there is used, one that is missing (or lacks
// a function) is a reason in words, never a crash.
#include "runtime/platform/late_library.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace gm {
namespace {

TEST(LateLibrary, TheSoundLibraryOpensAndItsFunctionsAnswer) {
    LateLibrary mixer("libSDL2_mixer-2.0.so.0");
    ASSERT_TRUE(mixer.is_open()) << mixer.error();
    decltype(&::Mix_Linked_Version) linked_version = nullptr;
    ASSERT_TRUE(mixer.bind(linked_version, "Mix_Linked_Version")) << mixer.error();
    EXPECT_EQ(linked_version()->major, SDL_MIXER_MAJOR_VERSION);
}

TEST(LateLibrary, AMissingLibraryOrFunctionIsNamedInTheError) {
    LateLibrary missing("libvertiloom-no-such-library.so.0");
    EXPECT_FALSE(missing.is_open());
    EXPECT_NE(missing.error().find("libvertiloom-no-such-library.so.0"), std::string::npos) << missing.error();
    void (*function)() = [] {};   // set, to see it cleared
    EXPECT_FALSE(missing.bind(function, "Mix_OpenAudio"));
    EXPECT_EQ(function, nullptr);

    LateLibrary mixer("libSDL2_mixer-2.0.so.0");
    ASSERT_TRUE(mixer.is_open()) << mixer.error();
    EXPECT_FALSE(mixer.bind(function, "Mix_NoSuchFunction"));
    EXPECT_EQ(function, nullptr);
    EXPECT_EQ(mixer.error(), "libSDL2_mixer-2.0.so.0 has no function Mix_NoSuchFunction");
}

}  // namespace
}  // namespace gm
