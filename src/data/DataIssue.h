#pragma once
// One problem found in the data tables: a cell that does not read, a broken
// sheet, or a rule of the game that a row breaks. It names the place the way
// a designer finds it in the spreadsheet: sheet, row, key and column.

#include <string>
#include <string_view>

struct DataIssue {
  std::string sheet;   // sheet class name, e.g. "Gameplay_SlotReward_Sheet"
  int row = 0;         // 1-based data row; 0 when the issue concerns the whole sheet
  std::string key;     // the row's key as text, when known
  std::string column;  // the column concerned, when one is
  int line = 0;        // line in the sheet file, when known
  std::string message;

  // "Gameplay_SlotReward_Sheet row 3 (key 3, line 9) column RewardNum: message"
  std::string ToString() const;
};

// A cell's text or a name as an issue message shows it: in double quotes.
inline std::string IssueQuoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
