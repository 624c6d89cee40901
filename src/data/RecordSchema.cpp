/*
 * Turns type names into column types and back, and lets a finished schema build rows and read
 * them. The order of kTypeNames must follow the ColumnType enum, since both conversions use the
 * enum value as index.
 */
#include "data/RecordSchema.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 6> kTypeNames = {"int", "float", "bool", "string", "int[]", "string[]"};

template <ColumnType T, class V>
constexpr bool HoldsAt = std::is_same_v<std::variant_alternative_t<static_cast<size_t>(T), CellValue>, V>;

// The cell's alternative index doubles as its column type.
static_assert(HoldsAt<ColumnType::Int, int> && HoldsAt<ColumnType::Float, float> && HoldsAt<ColumnType::Bool, bool> &&
              HoldsAt<ColumnType::String, std::string> && HoldsAt<ColumnType::IntList, std::vector<int>> &&
              HoldsAt<ColumnType::StringList, std::vector<std::string>>);

}  // namespace

std::string_view ColumnTypeName(ColumnType type) { return kTypeNames[static_cast<size_t>(type)]; }

std::optional<ColumnType> ParseColumnType(std::string_view text) {
  for (size_t i = 0; i < kTypeNames.size(); ++i)
    if (kTypeNames[i] == text) return static_cast<ColumnType>(i);
  return std::nullopt;
}

// Surplus cells are ignored and fields without a cell keep their defaults, but a cell of the wrong
// type makes std::get in the setter throw.
std::unique_ptr<EERowData> RecordSchema::MakeRow(std::vector<CellValue>&& cells) const {
  std::unique_ptr<EERowData> row = mFactory();
  for (size_t i = 0; i < cells.size() && i < mSetters.size(); ++i) mSetters[i](*row, std::move(cells[i]));
  return row;
}

// A column out of range throws, and so does the -1 of a record without a key.
CellValue RecordSchema::Read(const EERowData& row, int column) const { return mGetters.at(column)(row); }
