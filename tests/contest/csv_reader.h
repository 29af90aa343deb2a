// A reader of CSV as RFC 4180 defines it (quoted fields, doubled quotes,
// line ends inside quotes), for reading back what the standings wrote the
// way a spreadsheet would.
#pragma once

#include <string>
#include <vector>

// The records of text, each a list of fields; false when a quoted field is
// not closed or a quote follows other characters in a field.
bool ReadCsv(const std::string& text, std::vector<std::vector<std::string>>& records);
