// The localization data reader: any text, no crash; what it keeps names
// known languages and keys only.

#include "FuzzSupport.h"
#include "config/LanguageData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::vector<std::string> problems;
  const std::optional<LanguageData> parsed = LanguageData::Parse(fuzz::AsText(data, size), problems);
  if (!parsed) return 0;
  for (const LanguageType& type : parsed->language) {
    fuzz::Check(!EnumName(type.languageTypeEnum).empty(), "a kept block names no language");
    for (const LanguageValue& value : type.allValue)
      fuzz::Check(!EnumName(value.languageEnum).empty(), "a kept text names no key");
  }
  return 0;
}
