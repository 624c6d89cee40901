#pragma once
// Asset addresses: relative names under the asset root ("sounds/button",
// "LanguageData", "Menu"). An address never leaves the root: absolute paths,
// ".." steps, backslashes and control characters are refused, so a name that
// came from data or the network cannot reach another file of the machine.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetAddress {
 public:
  // The address in canonical form ("a//./b" becomes "a/b"), or nothing when
  // it is empty or would escape the root.
  static std::optional<std::string> Normalize(std::string_view address);
};

}  // namespace engine
