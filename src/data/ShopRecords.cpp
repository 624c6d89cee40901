/*
 * The order of the builder calls is the column order the sheet's header must follow.
 */
#include "data/ShopRecords.h"

const RecordSchema& Shop_Record::Schema() {
  using R = Shop_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("Shop_Record")
      .Key("Id", &R::mId)
      .Column("CostGold", &R::mCostGold)
      .Column("CostCash", &R::mCostCash)
      .Build();
  return schema;
}
