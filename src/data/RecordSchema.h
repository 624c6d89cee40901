#pragma once
// How one row record type maps onto the columns of its sheet: the columns in
// order with their types, which of them is the key, and how a row is built
// from a line of cells. Each record declares its schema once, next to its
// fields, with RecordSchemaBuilder:
//
//   RecordSchemaBuilder<Shop_Record>("Shop_Record")
//       .Key("Id", &Shop_Record::mId)
//       .Column("CostGold", &Shop_Record::mCostGold)
//       .Build();

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "data/EERowData.h"

// The column types a spreadsheet export can hold.
enum class ColumnType { Int, Float, Bool, String, IntList, StringList };

// One cell. The alternative's index is the cell's ColumnType.
using CellValue = std::variant<int, float, bool, std::string, std::vector<int>, std::vector<std::string>>;

// The type's name in a sheet file's type row: "int", "float", "bool",
// "string", "int[]", "string[]".
std::string_view ColumnTypeName(ColumnType type);
std::optional<ColumnType> ParseColumnType(std::string_view text);

template <class V>
struct ColumnTypeOf;
template <>
struct ColumnTypeOf<int> : std::integral_constant<ColumnType, ColumnType::Int> {};
template <>
struct ColumnTypeOf<float> : std::integral_constant<ColumnType, ColumnType::Float> {};
template <>
struct ColumnTypeOf<bool> : std::integral_constant<ColumnType, ColumnType::Bool> {};
template <>
struct ColumnTypeOf<std::string> : std::integral_constant<ColumnType, ColumnType::String> {};
template <>
struct ColumnTypeOf<std::vector<int>> : std::integral_constant<ColumnType, ColumnType::IntList> {};
template <>
struct ColumnTypeOf<std::vector<std::string>> : std::integral_constant<ColumnType, ColumnType::StringList> {};

struct ColumnInfo {
  std::string name;
  ColumnType type;
};

class RecordSchema {
 public:
  const std::string& RecordName() const { return mRecordName; }
  std::type_index RecordType() const { return mType; }
  const std::vector<ColumnInfo>& Columns() const { return mColumns; }
  // Index of the key column, or -1 when the record declares none.
  int KeyColumn() const { return mKeyColumn; }

  // A new row from one cell per column, in column order, each holding its
  // column's type (the sheet reader guarantees both).
  std::unique_ptr<EERowData> MakeRow(std::vector<CellValue>&& cells) const;
  // The value of column `column` of a row of this record type.
  CellValue Read(const EERowData& row, int column) const;

 private:
  template <class R>
  friend class RecordSchemaBuilder;

  using Factory = std::function<std::unique_ptr<EERowData>()>;
  using Setter = std::function<void(EERowData&, CellValue&&)>;
  using Getter = std::function<CellValue(const EERowData&)>;

  RecordSchema(std::string recordName, std::type_index type, Factory factory)
      : mRecordName(std::move(recordName)), mType(type), mFactory(std::move(factory)) {}

  std::string mRecordName;
  std::type_index mType;
  Factory mFactory;
  std::vector<ColumnInfo> mColumns;
  std::vector<Setter> mSetters;
  std::vector<Getter> mGetters;
  int mKeyColumn = -1;
};

template <class R>
class RecordSchemaBuilder {
 public:
  explicit RecordSchemaBuilder(std::string recordName)
      : mSchema(std::move(recordName), typeid(R), [] { return std::make_unique<R>(); }) {}

  // The key column. Its type must be int or string for the sheet to be
  // indexed; the table manager reports any other.
  template <class V>
  RecordSchemaBuilder& Key(std::string column, V R::*member) {
    mSchema.mKeyColumn = static_cast<int>(mSchema.mColumns.size());
    return Column(std::move(column), member);
  }

  template <class V>
  RecordSchemaBuilder& Column(std::string column, V R::*member) {
    mSchema.mColumns.push_back({std::move(column), ColumnTypeOf<V>::value});
    mSchema.mSetters.push_back(
        [member](EERowData& row, CellValue&& value) { static_cast<R&>(row).*member = std::get<V>(std::move(value)); });
    mSchema.mGetters.push_back(
        [member](const EERowData& row) { return CellValue(static_cast<const R&>(row).*member); });
    return *this;
  }

  RecordSchema Build() { return std::move(mSchema); }

 private:
  RecordSchema mSchema;
};
