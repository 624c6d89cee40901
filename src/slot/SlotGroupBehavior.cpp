#include "slot/SlotGroupBehavior.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "data/EEDataManager.h"
#include "data/GameplayRecords.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/RectTransform.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenService.h"
#include "player/GameUtil.h"
#include "slot/RayCaster.h"
#include "slot/SlotSymbol.h"

namespace {

std::string TileName(int index) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", index);
  return std::string("SlotSymbol: ") + digits;
}

}  // namespace

void SlotGroupBehavior::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields fields(props, errors);
  fields.Read("Index", Index);
  fields.Read("distTileY", distTileY);
  fields.ReportUnknown({"Index", "distTileY"});
}

void SlotGroupBehavior::WriteProperties(nlohmann::json& props) const {
  props["Index"] = Index;
  props["distTileY"] = distTileY;
}

void SlotGroupBehavior::Awake() { CreateStrip(); }

void SlotGroupBehavior::OnDestroy() {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().tweens().KillTarget(this);
}

void SlotGroupBehavior::CreateStrip() {
  symbOrder.clear();
  const EEDataManager* tables = GameUtil::DataManager();
  const SlotGroups_Record* row = tables ? tables->GetRecord<SlotGroups_Record>(Index) : nullptr;
  if (!row) {
    Log::Error("Reel " + std::to_string(Index) + ": no SlotGroups row with this GroupId; the strip stays empty");
    return;
  }
  // A fresh order at every launch: draw the row's items one by one at random.
  std::vector<int> items = row->Items();
  engine::Random& random = engine::Engine::Current().random();
  symbOrder.reserve(items.size());
  while (!items.empty()) {
    const int value = items[random.Range(0, static_cast<int>(items.size()))];
    symbOrder.push_back(value);
    items.erase(std::find(items.begin(), items.end(), value));
  }
}

void SlotGroupBehavior::BuildTiles(const std::vector<SlotIcon>& icons, int tiles,
                                   const engine::Template& tileTemplate) {
  tileCount = std::max(tiles, 0);
  mRingTiles = 0;
  engine::RectTransform* container = Container();
  if (!container) {
    Log::Error("Reel " + gameObject().name() + ": no TilesGroup to put the tiles in");
    tileCount = 0;
    return;
  }
  engine::GameObject& group = container->gameObject();
  group.SetName("Reel(" + gameObject().name() + ")");

  engine::AssetDatabase& assets = engine::Engine::Current().assets();
  slotSymbols.clear();
  slotSymbols.reserve(tileCount);
  tileHeights.clear();
  tileHeights.reserve(tileCount);
  for (int i = 0; i < tileCount; ++i) {
    engine::GameObject* tile = assets.Instantiate(tileTemplate, &group);
    if (!tile) tile = &group.AddChild("SlotSymbol");
    tile->transform().SetLocalPosition({0, mCurPosY, 0});
    tileHeights.push_back(mCurPosY);
    mCurPosY += distTileY;
    tile->SetName(TileName(i));
    SlotSymbol* symbol = tile->GetComponent<SlotSymbol>();
    if (!symbol) {
      Log::Error("Reel " + gameObject().name() + ": the tile template \"" + tileTemplate.name +
                 "\" has no SlotSymbol; the tile shows no picture");
      symbol = &tile->AddComponent<SlotSymbol>();
    }
    symbol->FirstRow = Index == 1;
    slotSymbols.emplace_back(symbol);
  }
  mCurCheckIndex = 0;
  mSelectIndex = 0;
  mRingTiles = tileCount;

  const int length = static_cast<int>(symbOrder.size());
  if (length == 0) {
    Log::Error("Reel " + gameObject().name() + ": the strip is empty; the tiles show no symbol");
    return;
  }
  for (int i = 0; i < tileCount; ++i) {
    const int id = symbOrder[Repeat(next, length)];
    ++next;
    SlotIcon icon;
    if (id >= 1 && id <= static_cast<int>(icons.size()))
      icon = icons[id - 1];
    else
      Log::Error("Reel " + gameObject().name() + ": no picture for symbol " + std::to_string(id));
    if (SlotSymbol* symbol = slotSymbols[i].Get()) symbol->SetSymbol(icon, id);
  }
}

const SlotGroupBehavior::StopTable& SlotGroupBehavior::Stops() const {
  if (mStops.strip == symbOrder && !mStops.start.empty()) return mStops;
  mStops.strip = symbOrder;
  int highest = 0;
  for (int id : symbOrder) highest = std::max(highest, id);
  mStops.start.assign(static_cast<size_t>(highest) + 2, 0);
  for (int id : symbOrder)
    if (id >= 0) ++mStops.start[static_cast<size_t>(id) + 1];
  for (size_t k = 1; k < mStops.start.size(); ++k) mStops.start[k] += mStops.start[k - 1];
  mStops.positions.assign(static_cast<size_t>(mStops.start.back()), 0);
  std::vector<int> filled(mStops.start.begin(), mStops.start.end() - 1);
  for (int p = 0; p < static_cast<int>(symbOrder.size()); ++p)
    if (symbOrder[p] >= 0) mStops.positions[static_cast<size_t>(filled[static_cast<size_t>(symbOrder[p])]++)] = p;
  return mStops;
}

int SlotGroupBehavior::GetStopIndex(int id) const {
  // The k-th position showing the id, in strip order.
  const StopTable& stops = Stops();
  const int count = id >= 0 && id + 1 < static_cast<int>(stops.start.size())
                        ? stops.start[static_cast<size_t>(id) + 1] - stops.start[static_cast<size_t>(id)]
                        : 0;
  if (count == 0) {
    Log::Error("Reel " + std::to_string(Index) + ": the strip has no symbol " + std::to_string(id));
    return -1;
  }
  const int k = engine::Engine::Current().random().Range(0, count);
  return stops.positions[static_cast<size_t>(stops.start[static_cast<size_t>(id)] + k)];
}

void SlotGroupBehavior::SpinTo(int stopIndex, float startDelay, std::function<void()> onComplete) {
  if (tileCount <= 0 || !Container()) {
    Log::Error("Reel " + gameObject().name() + ": asked to spin before its tiles exist");
    if (onComplete) onComplete();  // the machine waits for the last reel; never leave it hanging
    return;
  }
  const float delay = std::max(startDelay, 0.f);
  // The tile that comes to rest in the bottom row. Taken modulo the ring
  // first, so that a stop just below strip position 0 (stop index 0 or -1)
  // still scrolls forward by 1 .. tileCount tiles.
  const int t = Repeat(stopIndex - 1, tileCount);
  int a = t - mSelectIndex;
  if (a <= 0) a += tileCount;  // resting tile again: one whole extra turn, never zero
  const float targetPos = ContainerY() - distTileY * static_cast<float>(a + SPIN_TURNS * tileCount);

  AssignCells(t, true);

  engine::TweenService& tweens = engine::Engine::Current().tweens();
  // Real time: the decorations are in place before the tiles come into view,
  // whatever the game's time scale does to the scrolling.
  mDecorationCall = tweens.CreateSequence()
                        .AppendInterval(delay + DECORATION_DELAY)
                        .SetUpdate(true)
                        .SetTarget(this)
                        .OnComplete([this] {
                          for (int row = 0; row < CELL_COUNT; ++row)
                            if (SlotSymbol* symbol = CellSymbol(row)) symbol->ShowDecoration();
                        });

  // The spin moves the container only up and down: its side position is
  // read once, when the spin's first part starts, not again every frame.
  auto height = [this] {
    mSpinX = ContainerX();
    return ContainerY();
  };
  auto move = [this](float y) {
    if (engine::RectTransform* container = Container()) MoveContainer(*container, mSpinX, y);
  };
  // Spinning from now until the service removes the spin (it completed, or
  // the reel went); the bot and the tests ask every frame.
  mSpinning = true;
  const std::uint64_t spin = ++mSpinNumber;
  mSpin = tweens.CreateSequence()
              .Append(tweens.To(this, height, move, targetPos - OVERSHOOT, SPIN_SECONDS).SetEase(engine::Ease::InSine))
              .Append(tweens.To(this, height, move, targetPos, SETTLE_SECONDS).SetEase(engine::Ease::Linear))
              .SetDelay(delay)
              .SetTarget(this)
              .OnKill([this, spin] {
                if (spin == mSpinNumber) mSpinning = false;
              })
              .OnComplete([this, t, onComplete = std::move(onComplete)] {
                AssignCells(t, false);
                mSelectIndex = t;
                if (onComplete) onComplete();
              });
}

void SlotGroupBehavior::SetPosition(float y) {
  engine::RectTransform* container = Container();
  if (!container) return;
  MoveContainer(*container, container->localPosition().x, y);
}

void SlotGroupBehavior::MoveContainer(engine::RectTransform& container, float x, float y) {
  container.SetLocalPosition({x, y, 0});
  if (mRingTiles <= 0) return;
  // Tiles fall out in ring order, so only the lowest one needs a look; most
  // frames it is still above the floor.
  const float floor = -static_cast<float>(RECYCLE_DEPTH) * distTileY;
  while (tileHeights[mCurCheckIndex] + y < floor) {
    SlotSymbol* lowest = slotSymbols[mCurCheckIndex].Get();
    if (!lowest) return;
    lowest->transform().SetLocalPosition({0, mCurPosY, 0});
    tileHeights[mCurCheckIndex] = mCurPosY;
    mCurPosY += distTileY;
    if (++mCurCheckIndex == mRingTiles) mCurCheckIndex = 0;
  }
}

void SlotGroupBehavior::AssignCells(int bottomTile, bool clearOld) {
  for (int row = 0; row < CELL_COUNT; ++row) {
    RayCaster* cell = rayCasters[row].Get();
    if (!cell) continue;
    // A tile leaving the cells loses its decoration kind; its picture stays until it is shown again.
    if (SlotSymbol* old = clearOld ? cell->GetSymbol() : nullptr) old->RewardType = RewardType::Empty;
    cell->SetSymbol(TileAtRest(bottomTile + 1, row));
  }
}

SlotSymbol* SlotGroupBehavior::CellSymbol(int row) const {
  RayCaster* cell = Cell(row);
  return cell ? cell->GetSymbol() : nullptr;
}

RayCaster* SlotGroupBehavior::Cell(int row) const {
  return row >= 0 && row < CELL_COUNT ? rayCasters[row].Get() : nullptr;
}

engine::RectTransform* SlotGroupBehavior::Container() const { return TilesGroup.Get(); }


float SlotGroupBehavior::ContainerX() const {
  const engine::RectTransform* container = Container();
  return container ? container->localPosition().x : 0.f;
}

float SlotGroupBehavior::ContainerY() const {
  const engine::RectTransform* container = Container();
  return container ? container->localPosition().y : 0.f;
}
