// What the loader brings in at start: a headless run never opens the sound device, so the
// sound library (and the twenty-odd it brings) must not be loaded; nothing loads pictures, so
// no image library is loaded either: the screenshot is written without one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/program_run.h"

namespace {

TEST(LoadedLibraries, AHeadlessRunLoadsNeitherTheSoundNorAPictureLibrary) {
    const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                       ("vertiloom_loaded_libraries_" + std::to_string(getpid()) + ".png");
    const ProgramResult run = run_program(VERTILOOM_HEADLESS_PROGRAM, {"--frames", "2", "--screenshot", shot.string()},
                                          {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "LD_DEBUG=files"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    std::filesystem::remove(shot);
    // The loader's own account of each library it opens: it must be there to be believed.
    ASSERT_NE(run.output.find("file=libSDL2-2.0.so.0"), std::string::npos) << run.output;
    for (const char* library : {"libSDL2_mixer", "libfluidsynth", "libSDL2_image", "libtiff", "libwebp", "libjpeg"})
        EXPECT_EQ(run.output.find(library), std::string::npos) << library << " was loaded";
}

}  // namespace
