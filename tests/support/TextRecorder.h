#pragma once
// A renderer that draws nothing and keeps the texts as it is asked to draw
// them (box, size, best fit, locale): what text-fitting checks lay out.

#include <filesystem>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace support {

// Draws nothing; keeps the texts as the renderer would be asked to draw them.
class TextRecorder final : public engine::Renderer {
 public:
  explicit TextRecorder(engine::View view) : view_(view) {}
  bool IsAvailable() const override { return true; }
  const engine::View& view() const override { return view_; }
  void SetView(const engine::View& view) override { view_ = view; }
  void BeginFrame(engine::Color) override {}
  void DrawSprite(const engine::SpriteQuad&) override {}
  void DrawText(const engine::TextDraw& text) override { texts.push_back(text); }
  void DrawPolyline(std::span<const engine::Vec2>, float, engine::Color) override {}
  void FillQuad(const engine::Vec2[4], engine::Color) override {}
  void PushClip(const engine::Rect&) override {}
  void PopClip() override {}
  void EndFrame() override {}
  bool SavePng(const std::filesystem::path&) override { return false; }

  std::vector<engine::TextDraw> texts;

 private:
  engine::View view_;
};

}  // namespace support
