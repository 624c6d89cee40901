/*
 * Collects the names in the built assets, then walks the templates and the source line by line and
 * compares the names they use with that list. BuiltAssetNames::Read comes first and fills the sets
 * of sprites and sounds; LintAssetNames then hands them to one Checker, which turns each failed
 * lookup into an issue in a shared list. Templates go through one scan, code through another that
 * first needs the string constants of all source files. The scans match patterns on single lines
 * rather than parse, so a use split over two lines is not recognised as one.
 */
#include "tools/art/AssetNameLint.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tool::art {
namespace {

namespace fs = std::filesystem;

// Walks the folder recursively and sorts, because directory order differs between systems and the
// issues should come out in the same order on each run. A missing folder gives an empty list, and
// an error during the walk ends it without an exception. Extensions include the dot and are
// compared case-sensitively.
std::vector<fs::path> FilesUnder(const fs::path& dir, const std::vector<std::string>& extensions) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() &&
        std::find(extensions.begin(), extensions.end(), it->path().extension().string()) != extensions.end())
      files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

// Line i of the result is line i + 1 of the file. A file that cannot be opened gives no lines, and
// in binary mode a carriage return may remain at the end of a line.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative values, which bytes of UTF-8 text can be
  // where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Gives forward slashes on every platform. When no relative path can be formed, the path is shown
// as it was passed in.
std::string Relative(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  const fs::path rel = fs::relative(file, root, ec);
  return ec || rel.empty() ? file.string() : rel.generic_string();
}

// Judges a line without knowing its neighbours. Code followed by a trailing comment still counts
// as code, and a blank line is not a comment.
bool IsCommentLine(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  if (line.compare(first, 2, "//") == 0 || line.compare(first, 2, "/*") == 0) return true;
  // The middle lines of a block comment (" * text"), not a statement like "*out = ...".
  return line[first] == '*' && (first + 1 == line.size() || line[first + 1] == ' ' || line[first + 1] == '/');
}

// Keeps references to both the names and the issue list, so the two must outlive it.
class Checker {
 public:
  Checker(const BuiltAssetNames& built, std::vector<AssetNameIssue>& issues) : built_(built), issues_(issues) {}

  // "Atlas/sprite": checked when the atlas is a built one, or always when `mustBeSprite`.
  void SpritePath(const std::string& value, const std::string& file, int line, bool mustBeSprite) {
    const size_t slash = value.find('/');
    // Both halves must be non-empty: "UI/" and "/coin" fail. An empty value is passed over even
    // where a sprite is required, so a template may leave a sprite field blank.
    if (slash == std::string::npos || slash == 0 || slash + 1 >= value.size()) {
      if (mustBeSprite && !value.empty())
        Report(file, line, "\"" + value + "\" is not a sprite name of the form \"Atlas/sprite\"");
      return;
    }
    // The split is at the first slash, so "UI/icons/coin" means sprite "icons/coin" in atlas "UI".
    const std::string atlas = value.substr(0, slash), sprite = value.substr(slash + 1);
    // A loose string with an unknown first part may be any other path, so it is reported only when
    // its key says it is a sprite.
    if (!built_.sprites.count(atlas)) {
      if (mustBeSprite) Report(file, line, "sprite \"" + value + "\": there is no atlas \"" + atlas + "\" in the built assets");
      return;
    }
    Sprite(atlas, sprite, file, line);
  }

  void Sprite(const std::string& atlas, const std::string& sprite, const std::string& file, int line) {
    if (!built_.sprites.count(atlas))
      Report(file, line, "sprite \"" + atlas + "/" + sprite + "\": there is no atlas \"" + atlas + "\" in the built assets");
    else if (!built_.HasSprite(atlas, sprite))
      Report(file, line, "sprite \"" + atlas + "/" + sprite + "\" is missing from the built atlas " + atlas);
  }

  void SpriteInSomeAtlas(const std::string& sprite, const std::string& file, int line) {
    if (!built_.HasSpriteAnywhere(sprite))
      Report(file, line, "sprite \"" + sprite + "\" is in none of the built atlases");
  }

  void Sound(const std::string& name, const std::string& file, int line) {
    if (!built_.sounds.count(name)) Report(file, line, "sound \"" + name + "\" is missing from the built sounds");
  }

 private:
  void Report(const std::string& file, int line, const std::string& text) { issues_.push_back({file, line, text}); }

  const BuiltAssetNames& built_;
  std::vector<AssetNameIssue>& issues_;
};

// Templates: every string value, with the key it stands under when there is one.
void LintTemplate(const fs::path& file, const std::string& shown, Checker& check) {
  // The regexes are static so that they are compiled once, not for each file. Neither matches a
  // string containing a backslash escape.
  static const std::regex keyed("\"([A-Za-z_][A-Za-z0-9_]*)\"\\s*:\\s*\"([^\"\\\\]*)\"");
  static const std::regex literal("\"([^\"\\\\]*)\"");
  const auto lines = Lines(file);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i + 1);
    const std::string& text = lines[i];
    // Columns of the opening quotes already handled with their key, so the second pass does not
    // report them again. In a line starting with "sprite": "UI/coin" the value text begins at
    // column 11, so 10 is stored, which is where the plain literal match starts.
    std::set<size_t> keyedValues;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), keyed); m != std::sregex_iterator(); ++m) {
      const std::string key = Lower((*m)[1].str()), value = (*m)[2].str();
      keyedValues.insert(static_cast<size_t>(m->position(2)) - 1);
      // The order decides for a key containing both words: sprite wins. Keys were lowered first,
      // so "dotSprite" matches too.
      if (key.find("sprite") != std::string::npos) check.SpritePath(value, shown, line, true);
      else if (key.find("sound") != std::string::npos && !value.empty()) check.Sound(value, shown, line);
      else check.SpritePath(value, shown, line, false);
    }
    // Strings in lists (no key of their own).
    for (auto m = std::sregex_iterator(text.begin(), text.end(), literal); m != std::sregex_iterator(); ++m) {
      const size_t at = static_cast<size_t>(m->position(0));
      if (keyedValues.count(at)) continue;
      // A string followed by a colon is a key even if its value stands on the next line; that
      // value is then checked here as a loose string.
      const size_t after = text.find_first_not_of(" \t", at + m->length(0));
      if (after != std::string::npos && text[after] == ':') continue;  // a key
      check.SpritePath((*m)[1].str(), shown, line, false);
    }
  }
}

// Named string constants of the code ("SPRITE_ATLAS_NAME = \"Setting\""), by their last name part.
std::map<std::string, std::string> StringConstants(const std::vector<fs::path>& files) {
  // The optional brackets accept both NAME = "x" and NAME[] = "x". For a qualified name the match
  // starts at its last part, which is the form LastPart produces for lookups.
  static const std::regex constant("\\b([A-Za-z_][A-Za-z0-9_]*)\\s*(?:\\[\\s*\\])?\\s*=\\s*\"([^\"\\\\]*)\"");
  std::map<std::string, std::string> names;
  for (const fs::path& file : files)
    for (const std::string& text : Lines(file)) {
      if (IsCommentLine(text) || (text.find("const") == std::string::npos && text.find("static") == std::string::npos))
        continue;
      // emplace keeps the first value when a name occurs again, so the sorted file order decides
      // between constants of the same name.
      for (auto m = std::sregex_iterator(text.begin(), text.end(), constant); m != std::sregex_iterator(); ++m)
        names.emplace((*m)[1].str(), (*m)[2].str());
    }
  return names;
}

// Cuts at the last "::" and then at the last dot: "ui::Menu::ATLAS" gives "ATLAS" and "cfg.atlas"
// gives "atlas".
std::string LastPart(const std::string& name) {
  const size_t colon = name.rfind("::");
  std::string last = colon == std::string::npos ? name : name.substr(colon + 2);
  const size_t dot = last.rfind('.');
  return dot == std::string::npos ? last : last.substr(dot + 1);
}

void LintCode(const fs::path& file, const std::string& shown, const std::map<std::string, std::string>& constants,
              const std::map<std::string, std::string>& soundKeys, const BuiltAssetNames& built, Checker& check) {
  // Group 2 is a literal atlas, group 3 a named one and group 4 the sprite. The code below asks
  // whether group 2 matched, not whether it is empty, since an empty literal is still a literal.
  static const std::regex getSprite("GetSprite\\s*\\(\\s*(\"([^\"\\\\]*)\"|([A-Za-z_][A-Za-z0-9_:.]*))\\s*,\\s*\"([^\"\\\\]*)\"\\s*\\)");
  // The comma or bracket after the first argument makes sure it is complete: in
  // PlaySound("fly_bomb" + n) the plus sign prevents a match.
  static const std::regex playSound("PlaySound(?:Once|Loop)?\\s*\\(\\s*(\"([^\"\\\\]*)\"|([A-Za-z_][A-Za-z0-9_:.]*))\\s*[,)]");
  static const std::regex literal("\"([^\"\\\\]*)\"");
  const bool isSoundKeys = file.filename() == "SoundKeys.h";
  static const std::regex soundConstant("\\b([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*\"([^\"\\\\]*)\"");
  const auto lines = Lines(file);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i];
    if (IsCommentLine(text)) continue;
    const int line = static_cast<int>(i + 1);
    for (auto m = std::sregex_iterator(text.begin(), text.end(), getSprite); m != std::sregex_iterator(); ++m) {
      const std::string sprite = (*m)[4].str();
      if ((*m)[2].matched) {
        check.Sprite((*m)[2].str(), sprite, shown, line);
      } else {
        // A known constant gives an exact check. A variable or parameter has no value here, so the
        // sprite merely has to exist in some atlas.
        auto it = constants.find(LastPart((*m)[3].str()));
        if (it != constants.end()) check.Sprite(it->second, sprite, shown, line);
        else check.SpriteInSomeAtlas(sprite, shown, line);
      }
    }
    for (auto m = std::sregex_iterator(text.begin(), text.end(), playSound); m != std::sregex_iterator(); ++m) {
      if ((*m)[2].matched) {
        check.Sound((*m)[2].str(), shown, line);
      } else {
        const std::string name = (*m)[3].str();
        // The name must mention SoundKeys; otherwise a local variable that shares its last part
        // with a sound constant would be checked as that constant.
        auto it = soundKeys.find(LastPart(name));
        if (name.find("SoundKeys") != std::string::npos && it != soundKeys.end()) check.Sound(it->second, shown, line);
      }
    }
    // Catches path literals outside the calls above. Requiring a built atlas before the slash
    // keeps include paths and file names from being taken for sprites.
    for (auto m = std::sregex_iterator(text.begin(), text.end(), literal); m != std::sregex_iterator(); ++m) {
      const std::string value = (*m)[1].str();
      const size_t slash = value.find('/');
      if (slash != std::string::npos && built.sprites.count(value.substr(0, slash)))
        check.SpritePath(value, shown, line, false);
    }
    if (isSoundKeys)
      for (auto m = std::sregex_iterator(text.begin(), text.end(), soundConstant); m != std::sregex_iterator(); ++m) {
        // The length is tested before the suffix because size() - 3 would wrap around for a
        // shorter name.
        const std::string name = (*m)[1].str(), value = (*m)[2].str();
        // The two preference keys and the address prefix are not sounds.
        const bool notSound = name == "LoadPath" || (name.size() >= 3 && name.compare(name.size() - 3, 3, "Key") == 0);
        if (!notSound && !value.empty()) check.Sound(value, shown, line);
      }
  }
}

}  // namespace

BuiltAssetNames BuiltAssetNames::Read(const fs::path& assets) {
  BuiltAssetNames names;
  for (const fs::path& file : FilesUnder(assets / "atlases", {".json"})) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON yields a discarded value, which is_object rejects
    // below, so one bad index becomes a problem entry and the other files are still read.
    const nlohmann::json index = nlohmann::json::parse(text.str(), nullptr, false);
    if (!index.is_object()) {
      names.problems.push_back(Relative(file, assets) + ": the frame index is not a JSON object");
      continue;
    }
    // The frames may sit under "frames" or directly at the top level; either way the keys are the
    // sprite names.
    const nlohmann::json& frames = index.contains("frames") && index.at("frames").is_object() ? index.at("frames") : index;
    // Indexing creates the entry even when there are no frames, so an empty atlas still counts as
    // built and its sprites are reported as missing from it.
    auto& set = names.sprites[file.stem().string()];
    for (auto it = frames.begin(); it != frames.end(); ++it) set.insert(it.key());
  }
  for (const fs::path& file : FilesUnder(assets / "sounds", {".wav"})) names.sounds.insert(file.stem().string());
  return names;
}

// False covers both an unknown atlas and an absent sprite; Checker::Sprite looks for the atlas
// first to word the two cases differently.
bool BuiltAssetNames::HasSprite(const std::string& atlas, const std::string& sprite) const {
  auto it = sprites.find(atlas);
  return it != sprites.end() && it->second.count(sprite) > 0;
}

bool BuiltAssetNames::HasSpriteAnywhere(const std::string& sprite) const {
  for (const auto& [atlas, frames] : sprites)
    if (frames.count(sprite)) return true;
  return false;
}

// Does not copy built.problems into the result, so a caller that wants unreadable indexes shown
// has to look there itself.
std::vector<AssetNameIssue> LintAssetNames(const BuiltAssetNames& built, const fs::path& assets, const fs::path& source) {
  std::vector<AssetNameIssue> issues;
  Checker check(built, issues);
  for (const fs::path& file : FilesUnder(assets / "templates", {".json"}))
    LintTemplate(file, Relative(file, assets), check);
  const auto code = FilesUnder(source / "src", {".h", ".cpp"});
  // Gathered over all files before the first is linted, because a file may use a constant defined
  // in one that sorts later.
  const auto constants = StringConstants(code);
  std::vector<fs::path> soundKeyFiles;
  for (const fs::path& file : code)
    if (file.filename() == "SoundKeys.h") soundKeyFiles.push_back(file);
  // A separate map, so a constant of the same name elsewhere in the code cannot take the place of
  // a sound key.
  const auto soundKeys = StringConstants(soundKeyFiles);
  for (const fs::path& file : code) LintCode(file, Relative(file, source), constants, soundKeys, built, check);
  return issues;
}

}  // namespace tool::art
