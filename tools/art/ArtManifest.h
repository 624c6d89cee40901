#pragma once
// The art manifest (assets/art/manifest.json): every atlas with its sprites
// and every sound of the game, each with its size or length, a line saying
// what it shows or sounds like, and the recipe the generator paints or
// synthesizes it from. The generator and the asset-name lint both read it.
//
// {
//   "styles":  { "<style>": { "args": { defaults }, "layers": [ layer, ... ] }, ... },
//   "atlases": { "<Atlas>": { "about": "...", "sprites": [ sprite, ... ] }, ... },
//   "sounds":  [ { "name": "button", "seconds": 0.1, "sound": "...", "voices": [ ... ] }, ... ]
// }
//
// A sprite is { "name", "size": [w, h], "picture": "what it shows", and either
// "layers": [...] or "style" + "args" }, optionally "border" [l, b, r, t]
// (nine-slice margins in pixels), "pivot" [x, y] and "sequence".
//
// Styles: a style's layers are copied with every string "$arg" replaced by
// that argument's value (any JSON value) and every "${arg}" inside a longer
// string by its text; the sprite's "args" override the style's defaults.
//
// Sequences: { "sequence": { "count": N, "start": 1 } } makes N sprites whose
// names replace "{n}" by start, start + 1, ...; inside their layers
// {"seq": [a, b]} runs from a to b over the frames, {"loop": [a, b]} runs from
// a towards b without reaching it (for cycles), {"wave": [a, b]} swings from
// a to b and back, and {"pick": [v0, v1, ...]} takes entry frame mod count;
// "{n}" in strings becomes the frame's number.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tool::art {

struct SpriteEntry {
  std::string name;
  int width = 0;
  int height = 0;
  int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
  std::optional<std::pair<float, float>> pivot;
  std::string picture;
  nlohmann::json layers;  // a list, styles and sequences already resolved
};

struct AtlasEntry {
  std::string name;
  std::vector<SpriteEntry> sprites;
};

struct SoundEntry {
  std::string name;
  double seconds = 0;
  std::string description;
  nlohmann::json recipe;  // the entry itself: "voices", "gain", ...
};

struct ArtManifest {
  std::vector<AtlasEntry> atlases;  // by name
  std::vector<SoundEntry> sounds;   // in manifest order

  const AtlasEntry* FindAtlas(const std::string& name) const;

  // The manifest, or nothing with every problem found (a manifest with
  // problems is not used at all: half an atlas is worse than the old one).
  static std::optional<ArtManifest> Parse(const nlohmann::json& document, std::vector<std::string>& problems);
  static std::optional<ArtManifest> Load(const std::filesystem::path& file, std::vector<std::string>& problems);
};

}  // namespace tool::art
