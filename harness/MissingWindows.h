#pragma once
// The game names windows it does not have yet (the sheet of windows to
// preload, rewards that open a window of their own). Asking for one logs an
// error line naming it and goes on without it. The harness tallies those
// lines apart from every other error line, which fails a run: they are work
// still to come, not a fault of what exists, and each disappears by itself
// once its window is built.

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace harness {

// The window manager's report of a class it has no window for.
inline constexpr std::string_view kMissingWindowPrefix = "未找到类型：";

// The window's name when `line` is such a report (with or without the log's
// "[E] " tag in front), else nothing.
inline std::optional<std::string> MissingWindow(std::string_view line) {
  if (line.rfind("[E] ", 0) == 0) line.remove_prefix(4);
  if (line.rfind(kMissingWindowPrefix, 0) != 0) return std::nullopt;
  return std::string(line.substr(kMissingWindowPrefix.size()));
}

class MissingWindowTally {
 public:
  // True when the line was a missing-window report (and is now counted).
  bool Count(std::string_view line) {
    const std::optional<std::string> window = MissingWindow(line);
    if (!window) return false;
    ++counts_[*window];
    return true;
  }
  void Print(std::ostream& out, std::string_view tag) const {
    if (counts_.empty()) return;
    out << tag << ": windows asked for that the game does not have yet (not counted as failures):";
    for (const auto& [window, count] : counts_) out << " " << window << " x" << count;
    out << "\n";
  }

 private:
  std::map<std::string, int> counts_;
};

}  // namespace harness
