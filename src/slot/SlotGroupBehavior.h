#pragma once
// One reel of the slot machine: a ring of `tileCount` tiles inside a moving
// container (`TilesGroup`) that scrolls downward, and three cells (top,
// middle, bottom) through which the rest of the machine reads the outcome.
//
// The strip (`symbOrder`) is the reel's `SlotGroups` row dealt in a fresh
// random order when the reel wakes; tile i shows strip entry i mod L, so a
// strip position p is tile p. Tile i starts at height i * distTileY in the
// container, heights growing upward. Once a tile falls more than five tile
// heights below the container's origin it is moved to the top of the ring,
// so a spin never creates or destroys a tile.
//
// A spin (SpinTo) scrolls three whole turns plus the distance to the wanted
// tile: after its start delay the container runs for 3 s on an ease-in sine
// curve to 30 units past the stop, then settles back over 0.15 s. The cells
// get their final tiles at once, when the spin is asked for, so the outcome
// can be evaluated and decorated before anything moves; the decorations
// show 1.5 s of real time after the start delay, while the reel still runs.
//
// At rest with mSelectIndex s, the bottom cell shows tile s, the middle
// s + 1 and the top s + 2 (modulo tileCount). The template puts the
// container where tiles 0, 1 and 2 sit in the bottom, middle and top cells.
//
// Template:
//   {"type": "SlotGroupBehavior", "Index": 1, "TilesGroup": "Viewport/Tiles",
//    "rayCasters[0]": "Cells/Top", "rayCasters[1]": "Cells/Middle", "rayCasters[2]": "Cells/Bottom"}

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "slot/SlotIcon.h"
#include "slot/SlotSymbol.h"

namespace engine {
class RectTransform;
struct Template;
}  // namespace engine
class RayCaster;
class SlotSymbol;
class SlotController;

class SlotGroupBehavior : public engine::Behaviour {
 public:
  static constexpr int CELL_COUNT = 3;
  // Whole turns every spin scrolls before the distance to its stop.
  static constexpr int SPIN_TURNS = 3;
  static constexpr float SPIN_SECONDS = 3.f;
  static constexpr float OVERSHOOT = 30.f;
  static constexpr float SETTLE_SECONDS = 0.15f;
  // Real seconds after the start delay at which the cells show their decorations.
  static constexpr float DECORATION_DELAY = 1.5f;
  // A tile this many tile heights below the container's origin is recycled.
  static constexpr int RECYCLE_DEPTH = 5;

  std::string_view TypeName() const override { return "SlotGroupBehavior"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // Deals a fresh strip from the reel's `SlotGroups` row (runs when the reel
  // wakes; again replaces the strip). An absent row is logged and leaves
  // the strip empty.
  void CreateStrip();

  // Creates the tiles from the template inside the container and deals the
  // strip onto them, picture of id k at icons[k-1]. Called once, by the
  // machine at its start, after the strip exists.
  void BuildTiles(const std::vector<SlotIcon>& icons, int tiles, const engine::Template& tileTemplate);

  // A strip position showing `id`, chosen uniformly among all of them; -1
  // (logged) when the strip lacks the id, which the data must not allow.
  int GetStopIndex(int id) const;

  // Spins so that strip position stopIndex - 1 rests in the bottom row (so
  // stopIndex itself in the middle and stopIndex + 1 at the top). The cells
  // hold their final tiles when this returns; onComplete (may be empty) runs
  // once the reel rests. A reel is never asked to spin while it spins.
  void SpinTo(int stopIndex, float startDelay, std::function<void()> onComplete);

  // Moves the container to local height y and recycles the tiles that fell
  // out of the bottom; the spin drives it every frame.
  void SetPosition(float y);

  // The tile that SpinTo(stopIndex) brings to rest in a row (0 top, 1
  // middle, 2 bottom), or null without tiles.
  SlotSymbol* TileAtRest(int stopIndex, int row) const {
    if (tileCount <= 0) return nullptr;
    return Tile(Repeat(Repeat(stopIndex - 1, tileCount) + 2 - row, tileCount));
  }

  // The tile of a cell (0 top, 1 middle, 2 bottom), or null before the first spin.
  SlotSymbol* CellSymbol(int row) const;
  RayCaster* Cell(int row) const;
  SlotSymbol* Tile(int index) const {
    return index >= 0 && index < static_cast<int>(slotSymbols.size()) ? slotSymbols[index].Get() : nullptr;
  }
  engine::RectTransform* Container() const;
  // The spin SpinTo started is still held by the tween service.
  bool IsSpinning() const { return mSpinning; }

  // Non-negative remainder: x - n * floor(x / n); Repeat(-2, 30) is 28.
  static int Repeat(int x, int n) {
    if (n <= 0) return 0;
    // Stops and tile indices are almost always within a turn of the ring:
    // those need no division (every spin asks for fifteen of them).
    if (x >= 0 && x < n) return x;
    if (x < 0 && x >= -n) return x + n;
    if (x >= n && x - n < n) return x - n;
    const int r = x % n;
    return r < 0 ? r + n : r;
  }

  // Reel number from 1 at the left; also the key of the reel's SlotGroups row.
  int Index = 0;
  std::vector<int> symbOrder;
  std::array<engine::Weak<RayCaster>, CELL_COUNT> rayCasters;
  engine::Weak<engine::RectTransform> TilesGroup;
  std::vector<engine::Weak<SlotSymbol>> slotSymbols;
  // The local height each tile was last placed at, so the recycling needs
  // no read of the tiles' transforms (every reel checks every frame it runs).
  std::vector<float> tileHeights;
  int tileCount = 0;
  // The machine that owns the reel; set by the machine at its start.
  engine::Weak<SlotController> controller;
  float mCurPosY = 0;
  int mCurCheckIndex = 0;
  int mSelectIndex = 0;
  float distTileY = 160;
  int next = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Puts tiles t+2, t+1 and t into the top, middle and bottom cells; with
  // clearOld the tiles leaving the cells first lose their decoration.
  void AssignCells(int bottomTile, bool clearOld);
  // SetPosition with the container's side position given.
  void MoveContainer(engine::RectTransform& container, float x, float y);
  float ContainerX() const;
  float ContainerY() const;

  // Every strip position of every id, grouped by id, made from the strip it
  // was made from (again when the strip changed): a forced spin asks each
  // reel for a position of an id.
  struct StopTable {
    std::vector<int> strip;
    std::vector<int> positions;
    std::vector<int> start;  // positions of id k: [start[k], start[k + 1])
  };
  const StopTable& Stops() const;

  engine::Sequence mSpin;
  // Tiles BuildTiles made, with a height and a symbol handle each: the ring
  // the recycling walks (0 before, or when the build failed).
  int mRingTiles = 0;
  // The container's side position while a spin moves it.
  float mSpinX = 0;
  // Set by SpinTo, cleared when that spin is killed (the spin's own end included).
  bool mSpinning = false;
  std::uint64_t mSpinNumber = 0;
  engine::Sequence mDecorationCall;
  mutable StopTable mStops;
};
