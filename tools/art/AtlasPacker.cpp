/*
 * Sums the padded areas to choose a texture width, sorts pointers to the items, then fills rows
 * from left to right and opens a new row below when the next item does not fit. Sorting pointers
 * leaves the caller's list in its own order.
 */
#include "tools/art/AtlasPacker.h"

#include <algorithm>
#include <cmath>

namespace tool::art {

PackResult Pack(std::vector<PackItem>& items, int padding) {
  if (items.empty()) return {};
  std::vector<PackItem*> order;
  long long area = 0;
  int widest = 0;
  for (PackItem& item : items) {
    order.push_back(&item);
    area += static_cast<long long>(item.width + 2 * padding) * (item.height + 2 * padding);
    widest = std::max(widest, item.width + 2 * padding);
  }
  std::stable_sort(order.begin(), order.end(), [](const PackItem* a, const PackItem* b) {
    if (a->height != b->height) return a->height > b->height;
    if (a->width != b->width) return a->width > b->width;
    return a->name < b->name;
  });
  // A roughly square texture, widened for wide sprites, never past 4096 unless one sprite is.
  int width = 64;
  while (width < 4096 && static_cast<long long>(width) * width < area * 5 / 4) width *= 2;
  // A padded area of 10000 asks for 12500, so the loop stops at 128 (16384). Taking the widest
  // item into account guarantees that each one fits on an empty shelf.
  width = std::max(width, widest);

  int x = 0, y = 0, shelf = 0;
  for (PackItem* item : order) {
    const int w = item->width + 2 * padding, h = item->height + 2 * padding;
    if (x + w > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    item->x = x + padding;
    item->y = y + padding;
    x += w;
    shelf = std::max(shelf, h);
  }
  return {width, y + shelf};
}

}  // namespace tool::art
