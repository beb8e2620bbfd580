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

// One pass over the line: pos is where the rest of the line starts, so nothing is copied
// or erased per field and a long line costs no more than its length.
std::vector<std::string> csv_parse_fields(std::string line, char separator) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t length = line.size() - pos;   // of the rest
        std::size_t end;   // 1-based position in the rest of the separator that ends the field
        std::string field;
        if (line[pos] == '"') {
            end = length + 1;
            bool in_quotes = false;
            for (std::size_t i = 1; i <= length; ++i) {
                char c = line[pos + i - 1];
                if (c == '"') in_quotes = !in_quotes;
                else if (c == separator && !in_quotes) { end = i; break; }
            }
            // Between the enclosing quotes: from position 2, end - 3 characters.
            if (end >= 4) field = unquote(line.substr(pos + 1, end - 3));
        } else {
            std::size_t at = line.find(separator, pos);
            end = at == std::string::npos ? length + 1 : at - pos + 1;
            field = line.substr(pos, end - 1);
        }
        fields.push_back(std::move(field));
        pos += end < length ? end : length;
    }
    return fields;
}
