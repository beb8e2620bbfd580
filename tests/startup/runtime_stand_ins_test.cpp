/*
 * Checks the text, number and file helpers in stand_in.
 */
#include "startup/runtime_stand_ins.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

TEST(StandInString, WholeNumbersBareOthersWithTwoDecimals) {
    EXPECT_EQ(stand_in::string(gm::real(9)), "9");
    // Negative zero must print without its sign.
    EXPECT_EQ(stand_in::string(gm::real(-0.0)), "0");
    EXPECT_EQ(stand_in::string(gm::real(416.5)), "416.50");
    EXPECT_EQ(stand_in::string(gm::real(1.2345)), "1.23");
    EXPECT_EQ(stand_in::string(gm::real(-3)), "-3");
}

// Blanks around the number are accepted, but empty text or trailing letters give no value, not 0.
TEST(StandInReal, WholeTextMustSpellANumber) {
    EXPECT_EQ(stand_in::real(" 2.5 "), gm::real(2.5));
    EXPECT_EQ(stand_in::real("-4"), gm::real(-4));
    EXPECT_FALSE(stand_in::real("").has_value());
    EXPECT_FALSE(stand_in::real("12abc").has_value());
}

TEST(StandInReadLines, FinalLineEndAddsNoLineAndCrLfIsOneLineEnd) {
    const auto path = (std::filesystem::temp_directory_path() / "vertiloom_lines.txt").string();
    ASSERT_TRUE(stand_in::write_text_file(path, "head\r\none\ntwo\n"));
    auto lines = stand_in::read_text_lines(path);
    // Removed before the checks, so a failing one leaves no file behind; the last check needs it
    // gone.
    std::filesystem::remove(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"head", "one", "two"}));
    EXPECT_FALSE(stand_in::read_text_lines(path).has_value());
}

}  // namespace
