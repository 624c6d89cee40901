/*
 * Pairs each column with a field, whose C++ type decides the type the sheet must declare.
 */
#include "data/StatisticsRecords.h"

const RecordSchema& Statistics_Record::Schema() {
  using R = Statistics_Record;
  static const RecordSchema schema = RecordSchemaBuilder<R>("Statistics_Record")
      .Key("Id", &R::mId)
      .Column("Name", &R::mName)
      .Column("Time", &R::mTime)
      .Build();
  return schema;
}
