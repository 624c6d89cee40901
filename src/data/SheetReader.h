#pragma once
// Reads one sheet file: the tab-separated text a spreadsheet export writes.
//
//   # design notes (only before the header)
//   Id    Name    BlackBox          <- column names, exactly the record's columns in order
//   int   string  int[]             <- column types: int float bool string int[] string[]
//   1     Gold    2|5               <- one line per row; list entries separated by "|"
//
// An empty cell is an empty list (or an empty string); an empty list entry
// ("1||2", "1|") is a fault, as is a cell that does not read as its type or a
// line with too few or too many cells. Every fault is reported with its row
// and column; a sheet with any fault yields no rows. See assets/sheets/README.md.

#include <string>
#include <string_view>
#include <vector>

#include "data/DataIssue.h"
#include "data/RecordSchema.h"

struct SheetRow {
  int line = 0;  // 1-based line in the file
  std::vector<CellValue> cells;
};

struct SheetContent {
  std::vector<SheetRow> rows;
  std::vector<DataIssue> issues;
};

class SheetReader {
 public:
  // The separator of list entries inside one cell.
  static constexpr char kListSeparator = '|';

  static SheetContent Read(const std::string& sheetName, std::string_view text, const RecordSchema& schema);
};
