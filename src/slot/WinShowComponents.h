#pragma once
// Puts the win show's and the pay-line drawing's behaviours into the
// template catalogue, and UI_BigWin into the window catalogue. Called once
// at start with the slot machine's other components; again changes nothing.
//
//   SlotSymbolAnim        "mIcon", "mWinLight" -> Image
//   LineCreator           "extendLine", "useLineInfoColor"
//   SolidLineRenderer     "width", "useBehColor", "sortingOrder", "sortingLayerID"
//   DotLineRenderer       "dotSprite", "dotDistance", "sortingOrder"
//   GradientLineRenderer  "gradient", "lineTexture", "dotTexture", "pixelsPerUnit", ...
//   PanelBigWinUI         "mNum" -> Text, "mIcon" -> object
//   UI_BigWin             (window)
//
// Templates: "SlotWinSymbol" (the overlay), "LinesSolid", "LinesDot",
// "LinesGradient" (line renderers; the machine's LinesController names one
// as "lineRenderer"), "UI_BigWin".

void RegisterWinShowComponents();
