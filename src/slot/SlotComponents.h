#pragma once
// Puts the slot machine's behaviours into the template catalogue, so the
// machine's templates can name them. Called once at start, with the game's
// other template components, before the machine is built; again changes nothing.
//
// Registered here, with their reference fields (paths within the template):
//   RayCaster          "Index"
//   SlotSymbol         "mIcon" -> Image
//   SlotGroupBehavior  "Index", "distTileY"; "TilesGroup" -> RectTransform,
//                      "rayCasters[0]" (top) .. "rayCasters[2]" (bottom) -> RayCaster
//   LineBehavior       "number"; "rayCasters[0]" (reel 1) .. "rayCasters[4]" (reel 5) -> RayCaster
//   LinesController
//   WinController      "linesController" -> LinesController
//   SimpleTween
//
// The machine's templates (assets/templates):
//   SlotMachine    the machine: "LightBg", "Reels/Reel1".."Reel5" (each with
//                  "Viewport/Tiles", the tiles' container, and "Cells/Top",
//                  "Cells/Middle", "Cells/Bottom"), "Mask" (hidden), and
//                  "Lines" with the pay lines "Line1".."Line9"; Line1 is the
//                  middle row. The root carries WinController and
//                  SlotController (slotIcons: the sprites of ids 1..11 in
//                  order, "Menu/symbol_1".."Menu/symbol_11"; tileTemplate,
//                  overlayTemplate: template names; "slotGroupsBeh[0]".."[4]":
//                  the reels; "winController"). Reels are 170 wide, 178 apart;
//                  cells and tiles are 160 apart (distTileY).
//   SlotTile       one reel tile: SlotSymbol with its picture "Icon".
//   SlotWinSymbol  the winning-symbol overlay: SlotSymbolAnim with the
//                  pulsing picture "Icon" and the light frame "WinLight".

void RegisterSlotComponents();
