/*
 * Decides whether the tiles in a line's five cells satisfy a pay table entry, keeps the best
 * result as the line's win, and plays that win on screen. Evaluation reads the tiles through the
 * ray casters at the moment of the call, so it has to follow any change of tiles. The show works
 * from the stored win: PlayWin starts the overlays, waits, then calls HideWin, which needs the win
 * still in place to find its tiles.
 */
#include "slot/LineBehavior.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "slot/ActionGroup.h"
#include "slot/LinesController.h"
#include "slot/RayCaster.h"
#include "slot/SimpleTween.h"
#include "slot/SlotLineRenderer.h"
#include "slot/SlotSymbol.h"

void LineBehavior::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields fields(props, errors);
  fields.Read("number", number);
  fields.Read("lineInfoColor", lineInfoColor);
  fields.ReportUnknown({"number", "lineInfoColor"});
}

void LineBehavior::WriteProperties(nlohmann::json& props) const {
  props["number"] = number;
  // White is the default and is left out of the written template.
  if (!(lineInfoColor == engine::Color::White())) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    char hex[16];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", byte(lineInfoColor.r), byte(lineInfoColor.g),
                  byte(lineInfoColor.b), byte(lineInfoColor.a));
    props["lineInfoColor"] = hex;
  }
}

RayCaster* LineBehavior::Cell(int reel) const {
  return reel >= 0 && reel < CELL_COUNT ? rayCasters[reel].Get() : nullptr;
}

// An empty or missing cell still adds an entry, so position i stays reel i + 1. Counts above
// CELL_COUNT are cut to it.
LineWin::Tiles LineBehavior::CellTiles(int reels) const {
  LineWin::Tiles tiles;
  for (int i = 0; i < reels && i < CELL_COUNT; ++i) {
    const RayCaster* cell = Cell(i);
    tiles.emplace_back(cell ? cell->GetSymbol() : nullptr);
  }
  return tiles;
}

// With symbols 3, 3, 3, -1, -1 the tiles 3, wild, 3 match whatever lies on the last two reels. An
// entry shorter than the line never matches.
bool LineBehavior::Matches(const PayLine& entry) const {
  if (static_cast<int>(entry.line.size()) < CELL_COUNT) return false;
  for (int i = 0; i < CELL_COUNT; ++i) {
    const RayCaster* cell = rayCasters[i].Get();
    if (!cell) return false;  // a line without five cells never wins
    const int wanted = entry.line[i];
    // Tested before the tile is read, so an empty cell is accepted on a reel the entry does not
    // ask about.
    if (wanted == PayLine::ANY_SYMBOL) continue;
    const SlotSymbol* tile = cell->GetSymbol();
    if (!tile) return false;
    if (tile->IconID != SlotSymbol::WILD_ID && tile->IconID != wanted) return false;
  }
  return true;
}

// A missing cell clears `complete`, while a cell that merely has no tile does not.
LineCells LineBehavior::ReadCells() const {
  LineCells cells;
  for (int i = 0; i < CELL_COUNT; ++i) {
    const RayCaster* cell = rayCasters[i].Get();
    if (!cell) {
      cells.complete = false;
      continue;
    }
    const SlotSymbol* tile = cell->GetSymbol();
    cells.symbols[i] = tile ? tile->IconID : PayTableIndex::NO_TILE;
    cells.tiles[i] = tile;
  }
  return cells;
}

std::optional<LineWin> LineBehavior::MatchEntry(const PayLine& entry) const {
  if (!Matches(entry)) return std::nullopt;
  LineWin::Tiles matched;
  // Only reels the entry asks for contribute a tile, so a three-symbol entry gives a win of three
  // tiles, and those are the ones that pulse.
  for (int i = 0; i < CELL_COUNT; ++i)
    if (entry.line[i] != PayLine::ANY_SYMBOL) matched.emplace_back(rayCasters[i]->GetSymbol());
  return LineWin(std::move(matched), entry.pay, entry.payMult, entry.LineEvent);
}

void LineBehavior::EvaluateLine(const std::vector<PayLine>& payTable) {
  ClearWin();
  const PayLine* best = nullptr;
  // The strict comparison keeps the earlier of two equal pays, and testing pay first avoids
  // matching entries that cannot win. With pays 20, 50, 50 all matching, the second entry is kept
  // and the third is never matched.
  for (const PayLine& entry : payTable)
    if ((!best || entry.pay > best->pay) && Matches(entry)) best = &entry;
  if (best) win = MatchEntry(*best);
}

SlotLineRenderer* LineBehavior::Renderer() const { return sLR.Get(); }

// Without a template or a running engine the present renderer is left alone, but the controller is
// still stored and the win still cleared.
void LineBehavior::AttachRenderer(LinesController* controller, const engine::Template* rendererTemplate) {
  linesController = controller;
  if (rendererTemplate && engine::Engine::HasCurrent()) {
    if (SlotLineRenderer* old = sLR.Get()) engine::Destroy(&old->gameObject());
    // Cleared before copying, so a failed copy leaves no renderer rather than the destroyed one.
    sLR = nullptr;
    engine::GameObject* copy = engine::Engine::Current().assets().Instantiate(*rendererTemplate, &gameObject());
    if (copy) {
      copy->transform().SetLocalScale({1, 1, 1});
      copy->transform().SetLocalPosition({0, 0, 0});
      if (SlotLineRenderer* renderer = copy->GetComponent<SlotLineRenderer>()) {
        sLR = renderer;
        renderer->Setup(controller, this);
      }
    }
  }
  ClearWin();
}

void LineBehavior::SetVisible(bool visible) {
  if (SlotLineRenderer* renderer = sLR.Get()) renderer->SetVisible(visible);
}

void LineBehavior::ResetDrawing() {
  if (SlotLineRenderer* renderer = sLR.Get()) {
    renderer->SetFlashing(false);
    renderer->SetBurning(false, 0, {});
  }
}

// The drawing goes even when there is no win. Overlays are found through the win, so call this
// before ClearWin.
void LineBehavior::HideWin() {
  SetVisible(false);
  if (!win) return;
  for (size_t i = 0; i < win->Count(); ++i)
    if (SlotSymbol* tile = win->Symbol(i)) tile->StopWinOverlay();
}

// Each tile of the win adds one action that ends after `playTime`, and the group's end hides the
// win and calls back. Weak references guard against the line or a tile being destroyed meanwhile;
// if the line is gone, the callback is not made.
void LineBehavior::PlayWin(const std::string& /*tag*/, float playTime, WinPlayed completion) {
  if (!win || win->Count() == 0) {
    if (completion) completion(nullptr);
    return;
  }
  IsWinTweenComplete = false;
  ActionGroup group;
  engine::Weak<LineBehavior> self = this;
  for (size_t i = 0; i < win->Count(); ++i) {
    engine::Weak<SlotSymbol> tile = win->Symbol(i);
    group.Add([self, tile, playTime](ActionGroup::Done done) {
      LineBehavior* line = self.Get();
      if (!line) return;  // the line is gone: nothing left to finish
      if (SlotSymbol* t = tile.Get()) {
        if (line->overlays)
          t->StartWinOverlay(*line->overlays);
        else
          t->StartWinOverlay(line->overlayTemplate.get(), line->slot.Get());
      }
      // A vanished tile still waits out the play time. Without a tween runner the action finishes
      // at once, so the group is not left waiting.
      SimpleTween* tweens = SimpleTween::Instance();
      if (!tweens) {
        done();
        return;
      }
      tweens->Value(line, 0, 1, playTime)->SetOnComplete(std::move(done));
    });
  }
  group.Start([self, completion = std::move(completion)] {
    LineBehavior* line = self.Get();
    if (!line) return;
    line->IsWinTweenComplete = true;
    line->HideWin();
    // The win is looked up again here, so the callback gets null if it was cleared during the
    // show. The pointer refers to the line's own win and holds only until that changes.
    if (completion) completion(line->win ? &*line->win : nullptr);
  });
}
