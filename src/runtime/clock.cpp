/*
 * Reads a steady clock for time since the start and the system's local time for date-times, unless
 * a replacement function is installed, which is then asked on every call. A date-time is made by
 * turning the civil date into a day number and adding the time of day as a fraction; the text form
 * goes the other way. The two calendar conversions count days from 1970, so unix_epoch_days is
 * added after one and taken off before the other.
 */
#include "runtime/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace gm {

namespace {

using steady = std::chrono::steady_clock;

// Taken when the program starts, so that "since start" does not wait for a first call.
const steady::time_point program_start = steady::now();

constexpr int64_t seconds_per_day = 86400;
// Days from 1899-12-30 to 1970-01-01.
constexpr int64_t unix_epoch_days = 25569;

std::function<int64_t()>& timer_source() {
    static std::function<int64_t()> source;
    return source;
}

std::function<real()>& datetime_source() {
    static std::function<real()> source;
    return source;
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, so a leap day falls at its end and January and February
    // belong to the year before: 1970-01-01 has y 1969, era 4, yoe 369, doy 306 and doe 135080,
    // which gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct CivilDate {
    int64_t year, month, day;
};

CivilDate civil_from_days(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365: doe 135080 gives (135080 - 92 + 3 - 0) / 365
    // = 369.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

real local_datetime_now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t days = days_from_civil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) + unix_epoch_days;
    const double second_of_day = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return static_cast<double>(days) + second_of_day / seconds_per_day;
}

}  // namespace

int64_t get_timer() {
    if (timer_source()) return timer_source()();
    return std::chrono::duration_cast<std::chrono::microseconds>(steady::now() - program_start).count();
}

int64_t current_time() { return get_timer() / 1000; }

real date_current_datetime() { return datetime_source() ? datetime_source()() : local_datetime_now(); }

std::string date_datetime_string(real datetime) {
    // Rounds the whole value before splitting it, so a time that rounds up to midnight carries
    // into the next date.
    const int64_t total = std::llround(datetime.value() * seconds_per_day);
    // Rounds down for negative totals too, which keeps second_of_day from 0 to 86399: a total of
    // -1 gives day -1 and second 86399, shown as 1899-12-29 23:59:59.
    const int64_t days = total >= 0 ? total / seconds_per_day : (total - seconds_per_day + 1) / seconds_per_day;
    const int64_t second_of_day = total - days * seconds_per_day;
    const CivilDate date = civil_from_days(days - unix_epoch_days);
    char text[160];  // room for six fields of any 64-bit size, so nothing is ever cut
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(date.year),
                  static_cast<long long>(date.month), static_cast<long long>(date.day),
                  static_cast<long long>(second_of_day / 3600), static_cast<long long>(second_of_day / 60 % 60),
                  static_cast<long long>(second_of_day % 60));
    return text;
}

void clock_set_timer_source(std::function<int64_t()> microseconds_since_start) {
    timer_source() = std::move(microseconds_since_start);
}

void clock_set_datetime_source(std::function<real()> local_datetime) { datetime_source() = std::move(local_datetime); }

}  // namespace gm
