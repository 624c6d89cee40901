/*
 * Reads the JSON manifest into atlases, sprites and sounds, with styles and frame sequences
 * already expanded. Load reads the file and hands the document to Parse, which calls ParseSprite
 * for each sprite entry. There Substitute first puts the arguments into the style's layers, then
 * ResolveFrame works out the values of each frame; the order matters, as an argument may itself
 * hold a frame-varying value. Complaints gather in one shared list, so a single run can show many
 * of them, and a manifest comes back only if none was added.
 */
#include "tools/art/ArtManifest.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace tool::art {
namespace {

using nlohmann::json;

std::string ArgText(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// The search resumes behind the inserted text, so a replacement that holds the pattern is not
// replaced again. An empty pattern must not be passed, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Copies `node` with "$arg" and "${arg}" replaced from `args`.
json Substitute(const json& node, const json& args, const std::string& where, std::vector<std::string>& problems) {
  if (node.is_string()) {
    std::string text = node.get<std::string>();
    // A string that is wholly "$arg" yields the argument with its JSON type, so 12 stays a number.
    // The whole rest of the string is the key: "$a $b" asks for one argument named "a $b".
    if (text.size() > 1 && text[0] == '$' && text[1] != '{') {
      const std::string key = text.substr(1);
      if (!args.contains(key)) {
        problems.push_back(where + ": the style needs the argument \"" + key + "\"");
        return nullptr;
      }
      return args.at(key);
    }
    for (size_t open = text.find("${"); open != std::string::npos; open = text.find("${", open)) {
      const size_t close = text.find('}', open);
      if (close == std::string::npos) break;
      const std::string key = text.substr(open + 2, close - open - 2);
      if (!args.contains(key)) {
        problems.push_back(where + ": the style needs the argument \"" + key + "\"");
        return text;
      }
      const std::string value = ArgText(args.at(key));
      text.replace(open, close - open + 1, value);
      // With x = 12, "a${x}b" becomes "a12b" and the search goes on at "b", so a "${" inside the
      // inserted value is not expanded.
      open += value.size();
    }
    return text;
  }
  if (node.is_array()) {
    json out = json::array();
    for (const json& item : node) out.push_back(Substitute(item, args, where, problems));
    return out;
  }
  if (node.is_object()) {
    json out = json::object();
    for (auto it = node.begin(); it != node.end(); ++it) out[it.key()] = Substitute(it.value(), args, where, problems);
    return out;
  }
  return node;
}

// Resolves the frame-varying values of frame i (0-based) of n, numbered `number`.
json ResolveFrame(const json& node, int i, int n, int number) {
  if (node.is_object() && node.size() == 1) {
    const auto first = node.begin();
    const std::string& key = first.key();
    const json& value = first.value();
    if (value.is_array() && !value.empty()) {
      // The index wraps around: of three values, frame 4 takes value[1]. The chosen value is
      // resolved in turn, so it may hold another of these forms.
      if (key == "pick") return ResolveFrame(value[static_cast<size_t>(i) % value.size()], i, n, number);
      if ((key == "seq" || key == "loop" || key == "wave") && value.size() == 2 && value[0].is_number() &&
          value[1].is_number()) {
        // For [0, 10], seq over 5 frames gives 0, 2.5, 5, 7.5, 10 and ends on b; loop gives 0, 2,
        // 4, 6, 8 and stops short of b, so a repeat does not show the same value twice running;
        // wave over 4 frames gives about 0, 5, 10, 5.
        const double a = value[0].get<double>(), b = value[1].get<double>();
        double t = 0;
        if (key == "seq") t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        if (key == "loop") t = static_cast<double>(i) / n;
        if (key == "wave") t = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * i / n);
        return a + (b - a) * t;
      }
    }
  }
  if (node.is_string()) {
    std::string text = node.get<std::string>();
    ReplaceAll(text, "{n}", std::to_string(number));
    return text;
  }
  if (node.is_array()) {
    json out = json::array();
    for (const json& item : node) out.push_back(ResolveFrame(item, i, n, number));
    return out;
  }
  if (node.is_object()) {
    json out = json::object();
    for (auto it = node.begin(); it != node.end(); ++it) out[it.key()] = ResolveFrame(it.value(), i, n, number);
    return out;
  }
  return node;
}

bool ReadSize(const json& entry, int& w, int& h) {
  const json* size = entry.contains("size") ? &entry.at("size") : nullptr;
  if (!size || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
      !(*size)[1].is_number_integer())
    return false;
  w = (*size)[0].get<int>();
  h = (*size)[1].get<int>();
  return w > 0 && h > 0 && w <= 2048 && h <= 2048;
}

void ParseSprite(const json& entry, const json& styles, const std::string& atlas, std::vector<SpriteEntry>& out,
                 std::vector<std::string>& problems) {
  const std::string name = entry.value("name", std::string());
  const std::string where = "atlas " + atlas + ", sprite \"" + name + "\"";
  if (name.empty()) {
    problems.push_back("atlas " + atlas + ": a sprite without a name");
    return;
  }
  SpriteEntry base;
  if (!ReadSize(entry, base.width, base.height)) {
    problems.push_back(where + ": \"size\" must be [w, h], whole pixels from 1 to 2048");
    return;
  }
  base.picture = entry.value("picture", std::string());
  if (base.picture.empty()) problems.push_back(where + ": says nothing in \"picture\" about what it shows");
  if (entry.contains("border")) {
    const json& b = entry.at("border");
    if (!b.is_array() || b.size() != 4) {
      problems.push_back(where + ": \"border\" must be [left, bottom, right, top]");
    } else {
      for (int k = 0; k < 4; ++k) base.border[k] = b[k].is_number() ? b[k].get<int>() : 0;
    }
  }
  if (entry.contains("pivot") && entry.at("pivot").is_array() && entry.at("pivot").size() == 2)
    base.pivot = std::make_pair(entry.at("pivot")[0].get<float>(), entry.at("pivot")[1].get<float>());

  json layers;
  if (entry.contains("style")) {
    const std::string style = entry.at("style").get<std::string>();
    if (!styles.contains(style)) {
      problems.push_back(where + ": no style \"" + style + "\"");
      return;
    }
    json args = styles.at(style).value("args", json::object());
    const json overrides = entry.value("args", json::object());
    // The entry's arguments win over the style's defaults of the same name; args is a copy, so the
    // style stays as it was for the next sprite.
    for (auto& [key, value] : overrides.items()) args[key] = value;
    layers = Substitute(styles.at(style).value("layers", json::array()), args, where, problems);
  } else {
    layers = entry.value("layers", json::array());
  }
  if (!layers.is_array()) {
    problems.push_back(where + ": \"layers\" must be a list");
    return;
  }

  // Without a sequence the entry is frame 0 of 1, numbered 1, so seq, loop and wave all give their
  // first value.
  int count = 1, start = 1;
  const bool sequence = entry.contains("sequence");
  if (sequence) {
    count = entry.at("sequence").value("count", 0);
    start = entry.at("sequence").value("start", 1);
    if (count < 1 || count > 1000 || name.find("{n}") == std::string::npos) {
      problems.push_back(where + ": a sequence needs a count from 1 to 1000 and \"{n}\" in its name");
      return;
    }
  }
  for (int i = 0; i < count; ++i) {
    SpriteEntry sprite = base;
    sprite.name = name;
    if (sequence) ReplaceAll(sprite.name, "{n}", std::to_string(start + i));
    // Positions count from 0 but names from start: "coin_{n}" with start 5 and count 3 gives
    // coin_5 to coin_7, resolved as frames 0 to 2 of 3.
    sprite.layers = ResolveFrame(layers, i, count, start + i);
    out.push_back(std::move(sprite));
  }
}

}  // namespace

// The pointer leads into the atlases vector, so it lasts no longer than the manifest or the next
// change to that vector; null means no such name.
const AtlasEntry* ArtManifest::FindAtlas(const std::string& name) const {
  for (const AtlasEntry& atlas : atlases)
    if (atlas.name == name) return &atlas;
  return nullptr;
}

std::optional<ArtManifest> ArtManifest::Parse(const json& document, std::vector<std::string>& problems) {
  // The list may already hold problems from the caller, so success is judged by whether it has
  // grown, not by whether it is empty.
  const size_t before = problems.size();
  if (!document.is_object() || !document.contains("atlases") || !document.at("atlases").is_object()) {
    problems.push_back("the manifest must be an object with \"atlases\" (atlas name -> sprites)");
    return std::nullopt;
  }
  const json styles = document.value("styles", json::object());
  ArtManifest manifest;
  // A json object runs through its keys in sorted order, so atlases come out by name, while
  // sprites and sounds keep the order of their lists.
  for (auto& [atlasName, atlasEntry] : document.at("atlases").items()) {
    AtlasEntry atlas;
    atlas.name = atlasName;
    const json sprites = atlasEntry.is_object() ? atlasEntry.value("sprites", json::array()) : json::array();
    for (const json& entry : sprites) ParseSprite(entry, styles, atlasName, atlas.sprites, problems);
    // Checked after the sequences are expanded, so a single sprite named coin_6 that clashes with
    // a frame of "coin_{n}" is found too.
    std::set<std::string> seen;
    for (const SpriteEntry& sprite : atlas.sprites)
      if (!seen.insert(sprite.name).second)
        problems.push_back("atlas " + atlasName + ": the sprite \"" + sprite.name + "\" is listed twice");
    if (atlas.sprites.empty()) problems.push_back("atlas " + atlasName + ": has no sprites");
    manifest.atlases.push_back(std::move(atlas));
  }
  std::set<std::string> soundNames;
  for (const json& entry : document.value("sounds", json::array())) {
    SoundEntry sound;
    sound.name = entry.value("name", std::string());
    sound.seconds = entry.value("seconds", 0.0);
    sound.description = entry.value("sound", std::string());
    sound.recipe = entry;
    const std::string where = "sound \"" + sound.name + "\"";
    if (sound.name.empty()) problems.push_back("a sound without a name");
    // A missing length reads as 0 and is refused here. The entry is still stored, so the remaining
    // checks can go on.
    if (!(sound.seconds > 0 && sound.seconds <= 120)) problems.push_back(where + ": \"seconds\" must be above 0 and at most 120");
    if (sound.description.empty()) problems.push_back(where + ": says nothing in \"sound\" about how it sounds");
    if (!soundNames.insert(sound.name).second) problems.push_back(where + " is listed twice");
    manifest.sounds.push_back(std::move(sound));
  }
  if (problems.size() != before) return std::nullopt;
  return manifest;
}

std::optional<ArtManifest> ArtManifest::Load(const std::filesystem::path& file, std::vector<std::string>& problems) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problems.push_back("cannot read the manifest " + file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The false turns exceptions off: bad text gives a discarded value, which is tested next.
  json document = json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) {
    problems.push_back(file.string() + " is not JSON");
    return std::nullopt;
  }
  return Parse(document, problems);
}

}  // namespace tool::art
