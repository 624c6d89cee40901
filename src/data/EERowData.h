#pragma once
// Base of every row record of the data tables. A row is a set of typed,
// read-only columns filled once when its sheet is loaded; the table manager
// owns it and hands it out as a const pointer.

class EERowData {
 public:
  EERowData() = default;
  virtual ~EERowData() = default;
  EERowData(const EERowData&) = delete;
  EERowData& operator=(const EERowData&) = delete;

  // Runs once after the whole sheet has been read. The game's rows need
  // nothing here; the hook exists for rows that derive values from others.
  virtual void OnPostLoad() {}
};
