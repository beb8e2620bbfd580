#pragma once
// Pictures a test draws for a developer to look at. They are written to the folder that
// VERTILOOM_TEST_PICTURES names, when it is set; otherwise nowhere, so a run leaves no files.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/platform/headless_runner.h"

inline bool keep_test_picture(const gm::Capture& shot, const std::string& name) {
    const char* folder = std::getenv("VERTILOOM_TEST_PICTURES");
    if (!folder || !*folder) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return gm::save_png(shot, (std::filesystem::path(folder) / name).string());
}
