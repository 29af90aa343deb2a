/*
 * Splits CSV text into records in one pass from left to right. A quote that opens a field hands
 * over to ReadQuoted, which advances the shared position past the closing quote; the main loop
 * then takes the comma or line end that finishes the field.
 */
#include "csv_reader.h"

namespace {

// Reads the quoted field that begins at text[at] (the quote); at ends past
// its closing quote.
bool ReadQuoted(const std::string& text, size_t& at, std::string& field) {
    for (++at; at < text.size(); ++at) {
        if (text[at] != '"') {
            field += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == '"') {
            // A doubled quote stands for one: "a""b" yields a"b.
            field += '"';
            ++at;
        } else {
            ++at;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ReadCsv(const std::string& text, std::vector<std::vector<std::string>>& records) {
    records.clear();
    std::vector<std::string> record;
    std::string field;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '"' && field.empty()) {
            if (!ReadQuoted(text, at, field)) return false;
            // Only a separator may follow a closing quote, so "a"b is refused.
            if (at < text.size() && text[at] != ',' && text[at] != '\n' && text[at] != '\r')
                return false;
            continue;
        }
        char c = text[at++];
        if (c == '"') return false;
        if (c == ',' || c == '\n') {
            record.push_back(field);
            field.clear();
            if (c == '\n') records.push_back(record), record.clear();
        } else if (!(c == '\r' && at < text.size() && text[at] == '\n')) {
            field += c;
        }
    }
    // Keeps a last record that has no line end.
    if (!field.empty() || !record.empty()) record.push_back(field), records.push_back(record);
    return true;
}
