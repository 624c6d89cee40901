/*
 * Turns the three catalogue sheets into one common row type, so that the task code can treat the
 * kinds alike. ReadCashOutRows picks the record type for a kind, RowsOf walks its records,
 * CommonColumns copies the shared columns, and a small lambda then adds or replaces what differs
 * per kind.
 */
#include "cashout/CashOutRow.h"

#include "data/CashOutRecords.h"
#include "data/EEDataManager.h"

namespace {

// The columns every catalogue shares.
template <class Record>
CashOutRow CommonColumns(const Record& record) {
  CashOutRow row;
  row.CardValue = record.CardValue();
  // A default that suits cash and Amazon; the gold lambda runs later and overwrites it with
  // NeedGold.
  row.Price = record.CardValue();
  row.NeedAdNum = record.NeedAdNum();
  row.FinalNeedGem = record.FinalNeedGem();
  row.TaskNeedAd = record.TaskNeedAd();
  row.TaskDurTime = record.TaskDurTime();
  row.ReviewDurTime = record.ReviewDurTime();
  row.ReviewNeedAd = record.ReviewNeedAd();
  return row;
}

template <class Record, class Extra>
std::vector<CashOutRow> RowsOf(const EEDataManager& tables, Extra extra) {
  std::vector<CashOutRow> rows;
  const auto records = tables.GetRecordList<Record>();
  // An unloaded sheet gives an empty list, so callers need no separate error path.
  if (!records) return rows;
  for (const Record* record : *records) {
    CashOutRow row = CommonColumns(*record);
    extra(*record, row);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

int CashOutRow::Stage(const std::vector<int>& list, int taskIndex) {
  // With the list {5, 8}, task 2 gives 8, while tasks 0 and 3 give 0.
  if (taskIndex < 1 || taskIndex > static_cast<int>(list.size())) return 0;
  return list[static_cast<size_t>(taskIndex - 1)];
}

RewardType PriceType(CashOutKind kind) {
  switch (kind) {
    case CashOutKind::Cash: return RewardType::Cash;
    case CashOutKind::Amazon: return RewardType::Amazon;
    case CashOutKind::Gold: break;
  }
  return RewardType::Gold;
}

std::vector<CashOutRow> ReadCashOutRows(const EEDataManager& tables, CashOutKind kind) {
  switch (kind) {
    case CashOutKind::Cash:
      return RowsOf<CashCashOut_Record>(tables, [](const CashCashOut_Record& r, CashOutRow& row) {
        row.NeedWait = r.NeedWait();
      });
    case CashOutKind::Amazon:
      return RowsOf<AmazonCashOut_Record>(tables, [](const AmazonCashOut_Record&, CashOutRow&) {});
    case CashOutKind::Gold: break;
  }
  // Gold is handled after the switch, so a value outside the enum also ends up here.
  return RowsOf<GoldCashOut_Record>(tables, [](const GoldCashOut_Record& r, CashOutRow& row) {
    row.Price = r.NeedGold();
  });
}

std::optional<NewPlayerRules> ReadNewPlayerRules(const EEDataManager& tables) {
  const auto records = tables.GetRecordList<NewPlayerActive_Record>();
  if (!records || records->empty()) return std::nullopt;
  const NewPlayerActive_Record& first = *records->front();
  return NewPlayerRules{first.NeedCash(), first.ActiveDur(), first.AmazonConditionDay(), first.AmazonConditionAd()};
}
