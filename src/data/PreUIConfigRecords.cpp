/*
 * Builds the schema on the first call and returns that same object ever after.
 */
#include "data/PreUIConfigRecords.h"

const RecordSchema& PreUIConfig_Record::Schema() {
  using R = PreUIConfig_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("PreUIConfig_Record")
      .Key("Id", &R::mId)
      .Column("Name", &R::mName)
      .Build();
  return schema;
}
