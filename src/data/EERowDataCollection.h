#pragma once
// Base of every sheet class: one sheet of a workbook, holding its rows in
// sheet order. Workbook W and sheet S make the sheet class "W_S_Sheet" (its
// asset is addressed by that name) and the row record "S_Record".

#include <memory>
#include <string>
#include <vector>

#include "data/EERowData.h"

class EERowDataCollection {
 public:
  EERowDataCollection(std::string excelFileName, std::string excelSheetName, std::string keyFieldName);
  virtual ~EERowDataCollection() = default;
  EERowDataCollection(const EERowDataCollection&) = delete;
  EERowDataCollection& operator=(const EERowDataCollection&) = delete;

  // Workbook file name with its extension, e.g. "DrawReward.xlsx".
  const std::string& ExcelFileName() const { return mExcelFileName; }
  const std::string& ExcelSheetName() const { return mExcelSheetName; }
  const std::string& KeyFieldName() const { return mKeyFieldName; }

  // Workbook name without extension, "_", sheet name, "_Sheet".
  std::string SheetClassName() const;
  // Sheet name followed by "_Record".
  std::string RecordName() const;

  void AddRow(std::unique_ptr<EERowData> row);
  int RowCount() const { return static_cast<int>(mRows.size()); }
  // The row at a 0-based index, or null outside the sheet.
  const EERowData* RowAt(int index) const;

  // Runs after all rows were added: each row's own post-load hook.
  virtual void OnDataLoaded();

 private:
  std::string mExcelFileName;
  std::string mExcelSheetName;
  std::string mKeyFieldName;
  std::vector<std::unique_ptr<EERowData>> mRows;
};
