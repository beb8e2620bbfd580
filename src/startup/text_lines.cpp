#include "startup/text_lines.h"

#include "runtime/files.h"

std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::optional<std::vector<std::string>> read_text_lines(const std::string& name) {
    auto text = gm::file_read_all_text(name);
    if (!text) return std::nullopt;
    return text_lines(*text);
}
