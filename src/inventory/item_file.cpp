#include "inventory/item_file.h"

#include <cmath>
#include <optional>

#include "inventory/csv_parse_line.h"
#include "runtime/console.h"
#include "runtime/files.h"
#include "runtime/number_text.h"
#include "runtime/strings.h"
#include "startup/text_lines.h"

const gm::Value* item_record_entries::find(const std::string& column) const {
    for (const auto& [name, value] : entries)
        if (name == column) return &value;
    return nullptr;
}

namespace {

// Reports about one table, each naming the file and the line (counted from 1).
struct TableReport {
    const std::string& file;
    void say(std::size_t line, const std::string& what) const {
        gm::show_debug_message("Item table " + file + " line " + std::to_string(line) + ": " + what);
    }
};

// The fields of a line, or nothing (reported) when the line cannot be a row: too long, a NUL
// byte, or text that is not UTF-8.
std::optional<std::vector<std::string>> checked_fields(const TableReport& report, std::size_t line,
                                                       const std::string& text) {
    if (table_line_is_absurd("Item table " + report.file, line, text, ",")) return std::nullopt;
    if (text.find('\0') != std::string::npos) {
        report.say(line, "holds a NUL byte; skipped");
        return std::nullopt;
    }
    if (!gm::string_is_utf8(text)) {
        report.say(line, "is not UTF-8 text; skipped");
        return std::nullopt;
    }
    return csv_parse_fields(text, ',');
}

// A field of a "real" column as its number. Text that is no number counts as 0, and a number
// past largest_item_number is clamped to it; both are reported.
gm::Value number_field(const TableReport& report, std::size_t line, const std::string& column,
                       const std::string& field) {
    std::optional<double> number = gm::number_in_text(field);
    if (!number || std::isnan(*number)) {
        report.say(line, "\"" + field + "\" in column \"" + column + "\" is not a number; 0 stored");
        return gm::real(0);
    }
    if (std::fabs(*number) > largest_item_number) {
        const double clamped = std::copysign(largest_item_number, *number);
        report.say(line, "\"" + field + "\" in column \"" + column + "\" is out of range; " +
                             gm::string(gm::real(clamped)) + " stored");
        return gm::real(clamped);
    }
    return gm::real(*number);
}

// The game's tables type their columns "real" or "string"; a second line with neither word
// is a data line where the types should be.
bool names_a_type(const std::vector<std::string>& types) {
    for (const std::string& type : types)
        if (type == "real" || type == "string") return true;
    return false;
}

}  // namespace

item_file_contents parse_item_file(const std::string& name, const std::vector<std::string>& lines) {
    item_file_contents contents;
    const TableReport report{name};
    if (lines.empty()) {
        gm::show_debug_message("Item table " + name + " is empty; no items");
        return contents;
    }
    const std::optional<std::vector<std::string>> names = checked_fields(report, 1, lines[0]);
    if (!names) return contents;
    if (lines.size() < 2) {
        report.say(2, "the types row is missing; no items");
        return contents;
    }
    const std::optional<std::vector<std::string>> types = checked_fields(report, 2, lines[1]);
    if (!types) return contents;
    if (!names_a_type(*types))
        report.say(2, "names no column type (\"real\" or \"string\"); read as the types row all "
                      "the same, so its columns are text and it is no item");
    else if (types->size() < names->size())
        report.say(2, "types " + std::to_string(types->size()) + " of " +
                          std::to_string(names->size()) + " columns; the others are text");

    for (std::size_t line = 2; line < lines.size(); ++line) {
        const std::size_t number = line + 1;
        const std::optional<std::vector<std::string>> values = checked_fields(report, number, lines[line]);
        if (!values || values->empty()) continue;
        if (values->size() < names->size())
            report.say(number, "has " + std::to_string(values->size()) + " of " +
                                   std::to_string(names->size()) + " fields; the others are absent");
        item_record_entries record;
        for (std::size_t j = 0; j < values->size(); ++j) {
            const std::string& field = (*values)[j];
            if (j >= names->size()) {
                report.say(number, "has more fields than columns; \"" + field + "\" dropped");
                continue;
            }
            const bool numeric = j < types->size() && (*types)[j] == "real";
            const std::string& column = (*names)[j];
            record.entries.emplace_back(column, numeric ? number_field(report, number, column, field)
                                                        : gm::Value(field));
        }
        const gm::Value* key = record.find("key");
        gm::Value base_key = key ? *key : gm::Value(std::string());
        record.entries.emplace_back("unique", gm::real(0));
        record.entries.emplace_back("base_key", std::move(base_key));
        contents.records.push_back(std::move(record));
        contents.first_fields.push_back((*values)[0]);
    }
    return contents;
}

std::vector<item_file_contents> read_item_files(const std::vector<std::string>& names) {
    std::vector<item_file_contents> files;
    for (const std::string& name : names) {
        // A missing table gets its own line; an unreadable one is named by the file reader.
        if (!gm::file_exists(name)) {
            gm::show_debug_message("Item table " + name + " not found; skipped");
            continue;
        }
        auto lines = read_text_lines(name);
        if (!lines) continue;
        files.push_back(parse_item_file(name, *lines));
    }
    return files;
}
