// The player record's load from its save text, and its round trip: a record
// that reads must write a text that reads again to the same record, and
// writing that gives the same text.

#include "FuzzSupport.h"
#include "player/GameData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string error;
  const std::optional<GameData> read = GameData::FromText(fuzz::AsText(data, size), error);
  if (!read) {
    fuzz::Check(!error.empty(), "an unreadable record gives no reason");
    return 0;
  }
  const std::string text = read->ToText();
  const std::optional<GameData> again = GameData::FromText(text, error);
  fuzz::Check(again.has_value(), "the record's own text does not read back: " + error);
  fuzz::Check(again->ToText() == text, "the record's text changes on a second round trip");
  return 0;
}
