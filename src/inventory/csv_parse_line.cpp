#include "inventory/csv_parse_line.h"

namespace {

std::string unquote(const std::string& quoted) {
    std::string field;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        field += quoted[i];
        if (quoted[i] == '"' && i + 1 < quoted.size() && quoted[i + 1] == '"') ++i;
    }
    return field;
}

}  // namespace

std::vector<std::string> csv_parse_fields(std::string line, char separator) {
    std::vector<std::string> fields;
    while (!line.empty()) {
        const std::size_t length = line.size();
        std::size_t end;   // 1-based position of the separator that ends the field
        std::string field;
        if (line.front() == '"') {
            end = length + 1;
            bool in_quotes = false;
            for (std::size_t i = 1; i <= length; ++i) {
                char c = line[i - 1];
                if (c == '"') in_quotes = !in_quotes;
                else if (c == separator && !in_quotes) { end = i; break; }
            }
            // Between the enclosing quotes: from position 2, end - 3 characters.
            if (end >= 4) field = unquote(line.substr(1, end - 3));
        } else {
            std::size_t at = line.find(separator);
            end = at == std::string::npos ? length + 1 : at + 1;
            field = line.substr(0, end - 1);
        }
        fields.push_back(std::move(field));
        line.erase(0, end < length ? end : length);
    }
    return fields;
}
