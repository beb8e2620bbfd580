/*
 * Implements console output, number and text conversion, whole-file access and a timer on the
 * standard library alone. Failures in reading numbers or files come back as an empty optional or
 * false, not as exceptions of its own.
 */
#include "startup/runtime_stand_ins.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace stand_in {

void show_debug_message(const std::string& text) { std::cout << text << '\n'; }

std::string string(gm::real r) {
    double v = r.value();
    char buffer[64];
    // Infinity equals its own floor, so isfinite is needed to keep it out of the whole-number
    // branch.
    if (std::isfinite(v) && std::floor(v) == v) {
        // Negative zero compares equal to 0.0 and is replaced, since it would print as "-0".
        std::snprintf(buffer, sizeof buffer, "%.0f", v == 0.0 ? 0.0 : v);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.2f", v);
    }
    return buffer;
}

std::string string(const value& v) {
    if (const auto* text = std::get_if<std::string>(&v)) return *text;
    return string(std::get<gm::real>(v));
}

std::optional<gm::real> real(std::string_view text) {
    std::string s(text);
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    if (*begin == '\0') return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(begin, &end);
    while (*end == ' ' || *end == '\t') ++end;
    // Anything left over rejects the text: "12 px" stops at 'p', and "abc" stops where it began.
    if (*end != '\0') return std::nullopt;
    return gm::real(d);
}

std::optional<std::vector<std::string>> read_text_lines(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the '\r' of a "\r\n" line end, and getline removes only the '\n'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool write_text_file(const std::string& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    return static_cast<bool>(out);
}

gm::real get_timer() {
    // Set once, on the first call, so readings count from that call; a steady clock ignores
    // changes to the system time.
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return gm::real(static_cast<double>(
        std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));
}

}  // namespace stand_in
