#pragma once
// Places the sprites of one atlas on its texture: shelves of sprites sorted
// tallest first, each sprite kept apart from its neighbours by transparent
// padding so that filtering at a sprite's edge never picks up the next one.
// The placement depends only on the sizes and names, so it is the same on
// every run.

#include <string>
#include <vector>

namespace tool::art {

struct PackItem {
  std::string name;
  int width = 0;
  int height = 0;
  int x = 0;  // filled in by Pack: top-left corner, y down
  int y = 0;
};

struct PackResult {
  int width = 0;
  int height = 0;
};

// Places every item (in place) and answers the texture size.
PackResult Pack(std::vector<PackItem>& items, int padding = 2);

}  // namespace tool::art
