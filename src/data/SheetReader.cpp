/*
 * Turns the text of a sheet into typed cells in three stages: header row, type row, then data
 * rows. Split cuts the text into lines, the lines into cells and list cells into entries, while
 * ReadCell picks the reader for a column's type. Each stage collects all the faults it finds, and
 * a fault in the header or type row ends the reading there, because later stages match cells to
 * columns by position alone.
 */
#include "data/SheetReader.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Gives one part more than there are separators, so "a||b" yields "a", "" and "b", and empty text
// yields one empty part. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// Reads one scalar; on failure returns nothing and sets `why`.
std::optional<int> ReadInt(std::string_view text, std::string& why) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    why = IssueQuoted(text) + " is outside the int range";
    return std::nullopt;
  }
  // from_chars stops at the first character it can't use and still succeeds, so "12x" would read
  // as 12 without the check that the end was reached. Leading spaces and a plus sign are refused
  // too.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    why = IssueQuoted(text) + " is not an int";
    return std::nullopt;
  }
  return value;
}

std::optional<float> ReadFloat(std::string_view text, std::string& why) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "inf" and "nan", which is why the value must also be finite. Unlike in
  // ReadInt, a number out of range gets the same message as text that is no number.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
    why = IssueQuoted(text) + " is not a float";
    return std::nullopt;
  }
  return value;
}

std::optional<bool> ReadBool(std::string_view text, std::string& why) {
  if (text == "true" || text == "TRUE" || text == "True" || text == "1") return true;
  if (text == "false" || text == "FALSE" || text == "False" || text == "0") return false;
  why = IssueQuoted(text) + " is not a bool (true or false)";
  return std::nullopt;
}

template <class Item, class ReadItem>
std::optional<std::vector<Item>> ReadSheetList(std::string_view text, std::string& why, ReadItem readItem) {
  std::vector<Item> items;
  // Must come before the split, which would turn empty text into one empty part and so into a
  // fault. By contrast "1|" splits into "1" and "", and the second part is refused.
  if (text.empty()) return items;
  for (std::string_view part : Split(text, SheetReader::kListSeparator)) {
    if (part.empty()) {
      why = IssueQuoted(text) + " has an empty list entry";
      return std::nullopt;
    }
    std::optional<Item> item = readItem(part, why);
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  return items;
}

std::optional<CellValue> ReadCell(std::string_view text, ColumnType type, std::string& why) {
  // Has the same shape as ReadInt so that ReadSheetList can call either; it never fails and leaves
  // `why` alone.
  auto asString = [](std::string_view part, std::string&) { return std::optional<std::string>(std::string(part)); };
  switch (type) {
    case ColumnType::Int:
      if (auto v = ReadInt(text, why)) return CellValue(*v);
      return std::nullopt;
    case ColumnType::Float:
      if (auto v = ReadFloat(text, why)) return CellValue(*v);
      return std::nullopt;
    case ColumnType::Bool:
      if (auto v = ReadBool(text, why)) return CellValue(*v);
      return std::nullopt;
    case ColumnType::String:
      return CellValue(std::string(text));
    case ColumnType::IntList:
      if (auto v = ReadSheetList<int>(text, why, ReadInt)) return CellValue(std::move(*v));
      return std::nullopt;
    case ColumnType::StringList:
      if (auto v = ReadSheetList<std::string>(text, why, asString)) return CellValue(std::move(*v));
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

SheetContent SheetReader::Read(const std::string& sheetName, std::string_view text, const RecordSchema& schema) {
  SheetContent content;
  auto sheetIssue = [&](int line, std::string column, std::string message) {
    DataIssue issue;
    issue.sheet = sheetName;
    issue.line = line;
    issue.column = std::move(column);
    issue.message = std::move(message);
    if (line > 0) issue.message += " (line " + std::to_string(line) + ")";
    content.issues.push_back(std::move(issue));
  };

  // Spreadsheet exports may start with a byte-order mark and end lines with CR LF.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines = Split(text, '\n');
  for (auto& line : lines)
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

  const std::vector<ColumnInfo>& columns = schema.Columns();
  // Index of the next unread line, shared by all stages. Blank lines and "#" lines are skipped
  // only up to the header; further down, a line that starts with "#" is read as data.
  size_t next = 0;
  while (next < lines.size() && (lines[next].empty() || lines[next].front() == '#')) ++next;

  // Header: the record's columns, in order.
  if (next >= lines.size()) {
    sheetIssue(0, "", "the sheet has no header row");
    return content;
  }
  const int headerLine = static_cast<int>(next) + 1;
  std::vector<std::string_view> names = Split(lines[next++], '\t');
  // Runs to the longer of the two lists so that missing and surplus columns both show up. For the
  // columns Id, Name, Time and a header of Id, Time, it reports column 2 as "Time" instead of
  // "Name", then the lack of "Time".
  for (size_t i = 0; i < std::max(names.size(), columns.size()); ++i) {
    if (i >= names.size()) {
      sheetIssue(headerLine, columns[i].name, "the header lacks column " + IssueQuoted(columns[i].name));
    } else if (i >= columns.size()) {
      sheetIssue(headerLine, std::string(names[i]), "the header has an unknown column " + IssueQuoted(names[i]));
    } else if (names[i] != columns[i].name) {
      sheetIssue(headerLine, columns[i].name,
                 "header column " + std::to_string(i + 1) + " is " + IssueQuoted(names[i]) + ", expected " +
                     IssueQuoted(columns[i].name));
    }
  }
  if (!content.issues.empty()) return content;

  // Type row: each column's declared type must be the record's.
  if (next >= lines.size() || lines[next].empty()) {
    sheetIssue(headerLine, "", "the sheet has no type row after its header");
    return content;
  }
  const int typeLine = static_cast<int>(next) + 1;
  std::vector<std::string_view> types = Split(lines[next++], '\t');
  for (size_t i = 0; i < columns.size(); ++i) {
    // A type row that is too short reads as empty text here, which is no type name, so each
    // missing type is reported under its own column.
    std::string_view declared = i < types.size() ? types[i] : std::string_view();
    std::optional<ColumnType> type = ParseColumnType(declared);
    if (!type || *type != columns[i].type)
      sheetIssue(typeLine, columns[i].name,
                 "column type is " + IssueQuoted(declared) + ", expected " +
                     IssueQuoted(ColumnTypeName(columns[i].type)));
  }
  if (types.size() > columns.size()) sheetIssue(typeLine, "", "the type row has more cells than columns");
  if (!content.issues.empty()) return content;

  // Rows.
  int rowNumber = 0;
  for (; next < lines.size(); ++next) {
    if (lines[next].empty()) continue;  // trailing blank lines of an export
    ++rowNumber;
    const int line = static_cast<int>(next) + 1;
    std::vector<std::string_view> cells = Split(lines[next], '\t');
    auto rowIssue = [&](std::string column, std::string message) {
      DataIssue issue;
      issue.sheet = sheetName;
      issue.row = rowNumber;
      issue.line = line;
      const int key = schema.KeyColumn();
      // Takes the key as raw text, so a row can be named even when its key doesn't read as its
      // type. The bounds check is for rows cut short before the key.
      if (key >= 0 && key < static_cast<int>(cells.size())) issue.key = std::string(cells[key]);
      issue.column = std::move(column);
      issue.message = std::move(message);
      content.issues.push_back(std::move(issue));
    };
    if (cells.size() != columns.size()) {
      // Names the first column that has no cell: 2 cells for 3 columns point at columns[2]. A row
      // that is too long names none. Such a row is skipped, as the loop below needs a cell for
      // each column.
      std::string column = cells.size() < columns.size() ? columns[cells.size()].name : "";
      rowIssue(column,
               "the row has " + std::to_string(cells.size()) + " cells, expected " + std::to_string(columns.size()));
      continue;
    }
    SheetRow row;
    row.line = line;
    bool rowOk = true;
    for (size_t i = 0; i < columns.size(); ++i) {
      std::string why;
      std::optional<CellValue> value = ReadCell(cells[i], columns[i].type, why);
      if (!value) {
        rowIssue(columns[i].name, why);
        rowOk = false;
        // Goes on to the next cell so that one pass reports each bad cell of the row. The row is
        // now short a cell and its later values have shifted, so rowOk must keep it out of the
        // result.
        continue;
      }
      row.cells.push_back(std::move(*value));
    }
    if (rowOk) content.rows.push_back(std::move(row));
  }
  // Drops the good rows too, so a caller never gets rows and issues together.
  if (!content.issues.empty()) content.rows.clear();
  return content;
}
