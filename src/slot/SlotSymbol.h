#pragma once
// One tile of a reel: the picture of its symbol, the gift-box gems the symbol
// carries, and the reward decoration the spin cycle may put on it for one
// spin. A tile's symbol is dealt once when the reel builds its tiles and
// never changes, so a reel's ring of tiles is its strip as the player sees it.
//
// Template (the tile template "SlotTile"):
//   {"type": "SlotSymbol", "mIcon": "Icon"}   mIcon: the Image showing the picture

#include <memory>

#include "core/RewardType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "slot/SlotIcon.h"

namespace engine {
class GameObject;
class Image;
struct Template;
}  // namespace engine
class SlotSymbolAnim;
class WinOverlayPool;

class SlotSymbol : public engine::Behaviour {
 public:
  // The wild symbol: it stands for every symbol on a pay line.
  static constexpr int WILD_ID = 11;
  // Decoration pictures come from this atlas ("slot_Cash", "slot_Key", ...).
  static constexpr const char* DECORATION_ATLAS = "Menu";

  std::string_view TypeName() const override { return "SlotSymbol"; }

  // Shows symbol `id` with its picture; RewardGem becomes the symbol's
  // `GemNum` in the SlotReward table (0 when the table has no such row).
  void SetSymbol(const SlotIcon& icon, int id);
  // Refreshes the picture from RewardType: the symbol's own picture when
  // Empty, "Menu/slot_Cash_A" for cash outside pack B, "Menu/slot_<kind>" otherwise.
  void ShowDecoration();

  // Puts a winning-symbol overlay made from `overlay` on the machine, at the
  // tile's world position, showing the tile's current picture (a decorated
  // tile shows its decoration). A running overlay is replaced. Nothing
  // happens without a template or a machine.
  void StartWinOverlay(const engine::Template* overlay, engine::GameObject* machine);
  // The same with an overlay taken from the machine's pool (a kept one or a
  // fresh copy); stopping gives it back to the pool.
  void StartWinOverlay(WinOverlayPool& overlays);
  // Takes the overlay off, if any: back to its pool when it came from one
  // that still exists, destroyed otherwise.
  void StopWinOverlay();

  engine::Image* GetIconImage() const;
  void SetIconImage(engine::Image* image);

  engine::Weak<engine::Image> mIcon;
  int IconID = 0;
  SlotIcon Icon;
  int RewardGem = 0;
  // The decoration placed on the tile for the current spin; Empty for none.
  ::RewardType RewardType = ::RewardType::Empty;
  // The tile belongs to the leftmost reel (`Index` 1).
  bool FirstRow = false;
  // The winning-symbol overlay while the tile is shown in a win.
  engine::Weak<SlotSymbolAnim> wsb;

 private:
  // Puts the overlay at the tile's position and plays it with the tile's picture.
  void ShowWinOverlay(SlotSymbolAnim& anim);

  // The pool the overlay came from; empty for one made from a template.
  std::weak_ptr<WinOverlayPool> mOverlayPool;
};
