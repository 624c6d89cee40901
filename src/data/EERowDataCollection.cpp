/*
 * Holds the rows of one sheet and derives the sheet's class and record names from its workbook and
 * sheet names. Rows are added first; OnDataLoaded then runs their hooks.
 */
#include "data/EERowDataCollection.h"

EERowDataCollection::EERowDataCollection(std::string excelFileName, std::string excelSheetName,
                                         std::string keyFieldName)
    : mExcelFileName(std::move(excelFileName)),
      mExcelSheetName(std::move(excelSheetName)),
      mKeyFieldName(std::move(keyFieldName)) {}

// "DrawReward.xlsx" is cut at its last dot, so with "DrawBox" it gives "DrawReward_DrawBox_Sheet".
// A name without a dot is kept whole.
std::string EERowDataCollection::SheetClassName() const {
  std::string workbook = mExcelFileName.substr(0, mExcelFileName.rfind('.'));
  return workbook + "_" + mExcelSheetName + "_Sheet";
}

std::string EERowDataCollection::RecordName() const { return mExcelSheetName + "_Record"; }

// Null rows are dropped here, which lets OnDataLoaded call each row unchecked.
void EERowDataCollection::AddRow(std::unique_ptr<EERowData> row) {
  if (row) mRows.push_back(std::move(row));
}

const EERowData* EERowDataCollection::RowAt(int index) const {
  if (index < 0 || index >= RowCount()) return nullptr;
  return mRows[index].get();
}

void EERowDataCollection::OnDataLoaded() {
  for (auto& row : mRows) row->OnPostLoad();
}
