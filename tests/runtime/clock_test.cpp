/*
 * Runs the runtime clock on replaced sources where a test needs exact figures, and on the real
 * clock where it can only compare against bounds. A replaced source stays in force until it is
 * cleared, so the fixture clears both after each test. The date cases need no source, since they
 * pass the number to be printed directly.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "runtime/clock.h"

namespace {

class Clock : public testing::Test {
protected:
    // An empty function removes a source. The timer lambda below captures a local of its test by
    // reference, so it must not stay installed once that test returns.
    void TearDown() override {
        gm::clock_set_timer_source({});
        gm::clock_set_datetime_source({});
    }
};

}  // namespace

TEST_F(Clock, ASetTimerSourceDrivesBothCounters) {
    int64_t now = 1'234'567;
    gm::clock_set_timer_source([&now] { return now; });
    EXPECT_EQ(gm::get_timer(), 1'234'567);
    EXPECT_EQ(gm::current_time(), 1234);
    now = 2'000'999;
    EXPECT_EQ(gm::get_timer(), 2'000'999);
    EXPECT_EQ(gm::current_time(), 2000);
}

TEST_F(Clock, TheRealTimerCountsUpFromTheStart) {
    const int64_t first = gm::get_timer();
    EXPECT_GE(first, 0);
    EXPECT_GE(gm::get_timer(), first);
    // The two clocks may be read in either order, so the extra 1 covers a millisecond passing
    // between them.
    EXPECT_LE(gm::current_time(), gm::get_timer() / 1000 + 1);
}

TEST_F(Clock, DateTimesPrintAsLocalCalendarText) {
    struct Case {
        double datetime;
        const char* text;
    };
    // A date counts days from 1899-12-30 and its fraction is the time of day: 45000.5 is noon.
    const Case cases[] = {
        {0, "1899-12-30 00:00:00"},
        {1, "1899-12-31 00:00:00"},
        {2, "1900-01-01 00:00:00"},
        {25569, "1970-01-01 00:00:00"},
        {36526, "2000-01-01 00:00:00"},
        {45000.5, "2023-03-15 12:00:00"},
        {45351.75, "2024-02-29 18:00:00"},
        {25569 + (13 * 3600 + 4 * 60 + 5) / 86400.0, "1970-01-01 13:04:05"},
        {25569 + 86399.6 / 86400.0, "1970-01-02 00:00:00"},   // to the nearest second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datetime);
        EXPECT_EQ(gm::date_datetime_string(c.datetime), c.text);
    }
}

TEST_F(Clock, ASetDateTimeSourceIsWhatTheGameSees) {
    gm::clock_set_datetime_source([] { return gm::real(45000.5); });
    EXPECT_EQ(gm::date_current_datetime().value(), 45000.5);
    EXPECT_EQ(gm::date_datetime_string(gm::date_current_datetime()), "2023-03-15 12:00:00");
}

TEST_F(Clock, TheRealDateTimeIsLocalTime) {
    const std::time_t before = std::time(nullptr);
    const double datetime = gm::date_current_datetime().value();
    const std::time_t after = std::time(nullptr);
    std::tm local{};
    localtime_r(&before, &local);
    const double offset = static_cast<double>(local.tm_gmtoff);
    const double low = (static_cast<double>(before) + offset) / 86400.0 + 25569;
    // time() drops the fraction of a second, so the upper bound gets one more second.
    const double high = (static_cast<double>(after) + offset + 1) / 86400.0 + 25569;
    EXPECT_GE(datetime, low - 1e-9);
    EXPECT_LE(datetime, high);
}
