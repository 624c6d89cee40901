/*
 * Binds the Country columns to their members; Code is the lookup key and Name fills a list.
 */
#include "data/CountryRecords.h"

const RecordSchema& Country_Record::Schema() {
  using R = Country_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("Country_Record")
      .Key("Code", &R::mCode)
      .Column("Name", &R::mName)
      .Column("Symbol", &R::mSymbol)
      .Column("Multiple", &R::mMultiple)
      .Build();
  return schema;
}
