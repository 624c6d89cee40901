#pragma once
// The headless back-end: keeps a view so the interface can be laid out and
// hit-tested, draws nothing, and answers "not available" to screenshots.

#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  NullRenderer(int pixelWidth = 540, int pixelHeight = 960);

  bool IsAvailable() const override { return false; }
  const View& view() const override { return view_; }
  void SetView(const View& view) override { view_ = view; }

  void BeginFrame(Color) override {}
  void DrawSprite(const SpriteQuad&) override {}
  void DrawText(const TextDraw&) override {}
  void DrawPolyline(std::span<const Vec2>, float, Color) override {}
  void FillQuad(const Vec2[4], Color) override {}
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  void EndFrame() override { ++finishedFrames_; }

  // Logs that no screenshot can be taken and answers false.
  bool SavePng(const std::filesystem::path& file) override;

  std::uint64_t finishedFrames() const { return finishedFrames_; }

 private:
  View view_;
  std::uint64_t finishedFrames_ = 0;
};

}  // namespace engine
