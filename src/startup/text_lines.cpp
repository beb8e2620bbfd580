/*
 * Cuts raw text into lines and screens single table lines for size before anyone splits them into
 * fields. Reading a file hands its whole text to the splitter, while the screening works on one
 * line at a time and keeps no state between calls.
 */
#include "startup/text_lines.h"

#include "runtime/console.h"
#include "runtime/files.h"

namespace {
constexpr char byte_order_mark[] = "\xEF\xBB\xBF";
}

std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    // A text shorter than three characters just compares unequal here, so an empty text starts at
    // 0 and skips the loop.
    std::size_t start = text.compare(0, 3, byte_order_mark) == 0 ? 3 : 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // Steps over the second half of a "\r\n" pair: in "a\r\nb" end is 1 and start becomes 2,
        // then 3. Without this the "\n" would count as another, empty line.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
    }
    return lines;
}

std::optional<std::vector<std::string>> read_text_lines(const std::string& name) {
    auto text = gm::file_read_all_text(name);
    if (!text) return std::nullopt;
    return text_lines(*text);
}

bool table_line_is_absurd(const std::string& source, std::size_t line_number,
                          const std::string& line, const std::string& separator) {
    std::string fault;
    if (line.size() > longest_table_line) {
        fault = std::to_string(line.size()) + " characters long";
    } else if (!separator.empty()) {
        std::size_t fields = 1;
        // Counting stops at the first field over the limit, so a huge line is not scanned further.
        // An empty separator must stay out of this loop: it would match at the same place each
        // time and run the count past the limit.
        for (std::size_t at = line.find(separator); at != std::string::npos && fields <= most_table_fields;
             at = line.find(separator, at + separator.size()))
            ++fields;
        if (fields > most_table_fields) fault = "more than " + std::to_string(most_table_fields) + " fields";
    }
    if (fault.empty()) return false;
    gm::show_debug_message(source + " line " + std::to_string(line_number) + " is " + fault +
                           ", too long to be a row; skipped");
    return true;
}
