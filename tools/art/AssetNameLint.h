#pragma once
// The asset-name check of `slots-tool lint`: every sprite and sound that the
// game's code or its templates name by a literal must exist in the built
// assets, or the game would log "获取精灵图片错误..." or "配置的音频文件路径错误:"
// on a player's phone instead of on a build machine.
//
// What counts as a use:
//   templates (templates/**.json)  any string "Atlas/sprite" whose atlas is built, and any value
//                                  of a key naming a sprite ("sprite", "dotSprite", ...) or a sound
//   code (src/**.h, src/**.cpp)    GetSprite("Atlas", "sprite") (the atlas may also be a named
//                                  constant such as SPRITE_ATLAS_NAME), "Atlas/sprite" literals,
//                                  PlaySound...("name") and PlaySound...(SoundKeys::Name), and
//                                  every sound constant of SoundKeys
// Names put together at run time ("fly_bomb" + n) are not seen here; the art
// manifest lists them, and the generator builds every one.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tool::art {

struct AssetNameIssue {
  std::string file;  // as given to the lint, relative to its root
  int line = 0;
  std::string text;
  std::string ToString() const { return file + ":" + std::to_string(line) + ": " + text; }
};

// The sprite and sound names present in a built asset folder.
struct BuiltAssetNames {
  std::map<std::string, std::set<std::string>, std::less<>> sprites;  // atlas -> frame names
  std::set<std::string, std::less<>> sounds;
  std::vector<std::string> problems;  // unreadable frame indexes

  // Reads DIR/atlases/*.json and DIR/sounds/*.wav.
  static BuiltAssetNames Read(const std::filesystem::path& assets);
  bool empty() const { return sprites.empty() && sounds.empty(); }
  bool HasSprite(const std::string& atlas, const std::string& sprite) const;
  bool HasSpriteAnywhere(const std::string& sprite) const;
};

// Every name used in the templates under ASSETS/templates and the code under
// SOURCE/src that `built` lacks, file by file in name order. File names in the
// issues are relative to ASSETS and SOURCE ("templates/UI_Menu.json", "src/ui/TipsManager.cpp").
std::vector<AssetNameIssue> LintAssetNames(const BuiltAssetNames& built, const std::filesystem::path& assets,
                                           const std::filesystem::path& source);

}  // namespace tool::art
