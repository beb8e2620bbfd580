/*
 * Points the runtime's save area and working directory at new folders for as long as the object
 * lives, and offers paths and plain file access for checking them. Both settings are global, so
 * keep one object alive at a time.
 */
#pragma once
// A fresh save area and program folder under a temporary folder, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/files.h"

class TempFolders {
public:
    TempFolders() {
        // Null when no test is running, so create the object inside a test or its fixture.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("vertiloom_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" +
                 std::to_string(::getpid()));
        // A run that was cut short may have left a folder of the same name.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "save");
        std::filesystem::create_directories(root_ / "program");
        gm::set_save_area((root_ / "save").string());
        gm::set_working_directory((root_ / "program").string());
    }
    ~TempFolders() {
        gm::use_default_folders();
        std::filesystem::remove_all(root_);
    }
    // A copy's destructor would delete the folders while the first object still uses them.
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    std::string save(const std::string& name) const { return (root_ / "save" / name).string(); }
    std::string program(const std::string& name) const { return (root_ / "program" / name).string(); }
    // Beside the save and program folders but still under root_, so it is removed with them.
    std::string outside(const std::string& name) const { return (root_ / name).string(); }

    static void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

private:
    std::filesystem::path root_;
};
