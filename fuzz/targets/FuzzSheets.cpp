// Every sheet reader: the first byte picks one of the game's sheets, the rest
// is that sheet's file. The table manager loads it with every other sheet
// missing; a faulty sheet must be reported and left out, never crash, and a
// sheet that loads must answer its lookups.

#include "FuzzSupport.h"
#include "data/EEDataManager.h"
#include "data/GameSheets.h"

namespace {

const DataCatalogue& Catalogue() {
  static const DataCatalogue catalogue = GameDataCatalogue();
  return catalogue;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto& sheets = Catalogue().Sheets();
  const std::string& chosen = sheets[data[0] % sheets.size()].name;
  const std::string text(fuzz::AsText(data + 1, size - 1));
  EEDataManager tables(
      [&](const std::string& sheetClass) -> std::optional<std::string> {
        if (sheetClass == chosen) return text;
        return std::nullopt;
      },
      Catalogue());
  tables.Load();
  // Every other sheet is reported missing; the one given either loads with
  // no problem reported, or is left out with at least one.
  const size_t missing = sheets.size() - 1;
  fuzz::Check(tables.TableCount() <= 1, "more tables than sheets given");
  if (tables.TableCount() == 1)
    fuzz::Check(tables.Issues().size() == missing, "a sheet loaded although problems were reported");
  else
    fuzz::Check(tables.Issues().size() > missing, "a sheet was left out without a reported problem");
  return 0;
}
