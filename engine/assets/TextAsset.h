#pragma once
// A text asset: the contents of a file under the asset root, as read.

#include <string>

namespace engine {

struct TextAsset {
  std::string address;  // what it was asked for by ("LanguageData")
  std::string file;     // the file it came from, relative to the root ("LanguageData.json")
  std::string text;
};

}  // namespace engine
