#pragma once
// Turns the art manifest into the files the game loads:
//   OUT/atlases/<Atlas>.png + OUT/atlases/<Atlas>.json   (frame index, see engine/assets/SpriteAtlas.h)
//   OUT/sounds/<name>.wav                                 (16-bit PCM)
// Same manifest, fonts and overrides give byte-identical files. A file whose
// bytes would not change is not rewritten, so its date stays.
//
// Drop-in art: a file OVERRIDES/<Atlas>/<sprite>.png is used for that sprite
// instead of its recipe (scaled to the manifest size when it differs), and
// OVERRIDES/sounds/<name>.wav is shipped for that sound as it is.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/ArtManifest.h"
#include "tools/art/Glyphs.h"

namespace tool::art {

struct GenerateOptions {
  std::filesystem::path out;
  std::filesystem::path overrides;  // may be empty or missing
  FontFiles fonts;
  int threads = 2;
};

struct GenerateReport {
  int atlases = 0;
  int sprites = 0;
  int sounds = 0;
  int filesWritten = 0;
  std::vector<std::string> notes;     // overrides used, resized, ...
  std::vector<std::string> problems;  // anything that makes the result wrong
};

// True when every file was written and the recipes had no problems.
bool GenerateArt(const ArtManifest& manifest, const GenerateOptions& options, GenerateReport& report);

}  // namespace tool::art
