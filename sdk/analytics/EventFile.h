#pragma once
// The event log the outside SDK stand-ins write: one JSON object per line
// (`events.jsonl` in the data directory unless moved), so `jq` or a notebook
// reads what the game sent to its analytics and attribution services.
//
// Lines are buffered and appended when the sender flushes (once per batch).
// Before a flush makes the file larger than the rotation size, the file is
// moved aside to "<file>.1" (replacing an older one) and a new file starts,
// so the log never grows past about twice that size. Half a line left by a
// cut write (a full disk, a killed process) is ended before new lines follow,
// so only that line is lost. A file that cannot be
// opened is reported once in the platform log; the lines are then dropped,
// never the game.
//
// The stand-ins write only what the game hands them: no credentials of
// their own (keys and ids given at start stay out of the lines).
//
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sdk {

class EventFile {
 public:
  static constexpr std::uintmax_t DefaultRotateBytes = 8u * 1024u * 1024u;
  static constexpr const char* DefaultName = "events.jsonl";

  static EventFile& Instance();
  // TESTS ONLY: forgets the path, the rotation size and unwritten lines.
  static void ResetForTests();

  // Where the lines go; empty (the default) means DefaultName in the running
  // engine's data directory, and nowhere without an engine.
  void SetPath(std::filesystem::path path);
  std::filesystem::path Path() const;
  void SetRotateBytes(std::uintmax_t bytes) { mRotateBytes = bytes; }

  // Buffers one line (written at the next Flush).
  void Append(const nlohmann::ordered_json& line);
  // The same for a line already written out as JSON (no line break in it).
  void AppendLine(std::string_view line);
  // Appends the buffered lines to the file, rotating first when needed.
  void Flush();

  // The time a line carries: the running engine's clock as
  // "yyyy-MM-dd HH:mm:ss.fff"; empty without an engine.
  static std::string NowText();

 private:
  EventFile() = default;
  void RotateIfNeeded(const std::filesystem::path& path, std::uintmax_t incoming);
  // Appends the bytes to the file; false when it cannot be opened or written.
  static bool AppendToFile(const std::filesystem::path& path, std::string_view bytes);

  std::filesystem::path mPath;
  std::uintmax_t mRotateBytes = DefaultRotateBytes;
  // The buffered lines, each ended by a line break; its room is kept.
  std::string mPending;
  bool mReportedFailure = false;
};

}  // namespace sdk
