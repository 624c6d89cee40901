// The scene drawer's rules: walking order, canvas group alpha, clip masks,
// world-space renderers sorted among the interface; the canvas fitting the
// screen; the null back-end.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/Canvas.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RendererFactory.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipMask.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Writes down every drawing call as a line of text.
class RecordingRenderer final : public Renderer {
 public:
  std::vector<std::string> calls;
  bool available = true;

  bool IsAvailable() const override { return available; }
  const View& view() const override { return view_; }
  void SetView(const View& view) override { view_ = view; }
  void BeginFrame(Color) override { calls.push_back("begin"); }
  void DrawSprite(const SpriteQuad&) override { calls.push_back("sprite"); }
  // Markers draw themselves as a text naming them, with the alpha they were given.
  void DrawText(const TextDraw& text) override {
    char alpha[16];
    std::snprintf(alpha, sizeof alpha, "%.2f", text.color.a);
    calls.push_back(text.text + "@" + alpha);
  }
  void DrawPolyline(std::span<const Vec2>, float, Color) override { calls.push_back("line"); }
  void FillQuad(const Vec2[4], Color) override { calls.push_back("fill"); }
  void PushClip(const Rect& r) override {
    // The casts drop fractions toward zero, so these lines are exact for rectangles with whole
    // edges, as the tests use.
    calls.push_back("push " + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
                    "," + std::to_string(static_cast<int>(r.width)) + "," + std::to_string(static_cast<int>(r.height)));
  }
  void PopClip() override { calls.push_back("pop"); }
  void EndFrame() override { calls.push_back("end"); }
  bool SavePng(const std::filesystem::path&) override { return false; }

  // The calls between begin and end.
  std::vector<std::string> Frame() const {
    // Works on a copy, so calls keeps its full list. Erasing goes by value, and a marker's line
    // contains an "@", so it is never taken for a begin or an end.
    std::vector<std::string> inner(calls.begin(), calls.end());
    std::erase(inner, "begin");
    std::erase(inner, "end");
    return inner;
  }

 private:
  View view_ = Canvas::ViewFor(540, 960);
};

class Marker : public Graphic {
 public:
  explicit Marker(std::string label) : label_(std::move(label)) {}
  std::string_view TypeName() const override { return "Marker"; }
  void Draw(DrawContext& context) const override {
    TextDraw text;
    text.text = label_;
    text.color.a = context.alpha;
    context.renderer.DrawText(text);
  }

 private:
  std::string label_;
};

// Stands for a SpriteRenderer or LineRenderer: sorted by its key.
class WorldMarker final : public Marker {
 public:
  WorldMarker(std::string label, SortKey key) : Marker(std::move(label)), key_(key) {}
  SortKey key_;
};

SceneDrawer::Rules RulesWithWorldMarkers() {
  SceneDrawer::Rules rules = SceneDrawer::EngineRules();
  // An empty answer leaves a graphic in the walk of the tree, with its group alpha and clip; a key
  // takes it out to be sorted as an item of its own. A plain Marker fails the pointer cast, which
  // gives null, and so gets the empty answer.
  rules.worldSorting = [](const Graphic& g) -> std::optional<SortKey> {
    if (auto* w = dynamic_cast<const WorldMarker*>(&g)) return w->key_;
    return std::nullopt;
  };
  return rules;
}

// One name serves for both the object and its marker, so the recorded text tells which object was
// drawn. The returned reference lets a test hang further children on it.
GameObject& Child(GameObject& parent, const std::string& name) {
  GameObject& o = parent.AddChild(name);
  o.AddComponent<Marker>(name);
  return o;
}

using Calls = std::vector<std::string>;

TEST(RenderSceneDrawer, DrawsParentsFirstLaterSiblingsAboveAndSkipsWhatIsNotShown) {
  Scene scene;
  GameObject& a = scene.CreateObject("A");
  a.AddComponent<Marker>("A");
  Child(a, "A1");
  GameObject& a2 = Child(a, "A2");
  Child(a2, "A2a");
  GameObject& hidden = Child(a, "Hidden");
  Child(hidden, "UnderHidden");
  // Takes the whole subtree out: UnderHidden is still switched on itself, yet it must not be
  // drawn.
  hidden.SetActive(false);
  Child(a, "Disabled").GetComponent<Marker>()->SetEnabled(false);
  Destroy(&Child(a, "Dying"));  // waiting for the end of the frame
  GameObject& b = scene.CreateObject("B");
  b.AddComponent<Marker>("B");

  RecordingRenderer renderer;
  SceneDrawer drawer;
  drawer.Draw(scene, renderer);
  EXPECT_EQ(renderer.calls, (Calls{"begin", "A@1.00", "A1@1.00", "A2@1.00", "A2a@1.00", "B@1.00", "end"}));
  EXPECT_EQ(drawer.lastFrame().graphics, 5);

  // A2 carries A2a along: a subtree moves as a whole, and A1, now the later sibling, is drawn
  // above both.
  a2.SetAsFirstSibling();  // now under A1
  renderer.calls.clear();
  drawer.Draw(scene, renderer);
  EXPECT_EQ(renderer.Frame(), (Calls{"A@1.00", "A2@1.00", "A2a@1.00", "A1@1.00", "B@1.00"}));
}

TEST(RenderSceneDrawer, CanvasGroupAlphaMultipliesDownTheTree) {
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  root.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  root.AddComponent<Marker>("Root");
  GameObject& half = Child(root, "Half");
  half.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Child(half, "Quarter");
  GameObject& fresh = Child(root, "Fresh");
  CanvasGroup& ignoring = fresh.AddComponent<CanvasGroup>();
  ignoring.SetAlpha(0.8f);
  ignoring.SetIgnoreParentGroups(true);
  GameObject& off = Child(root, "DisabledGroup");
  CanvasGroup& disabled = off.AddComponent<CanvasGroup>();
  disabled.SetAlpha(0.1f);
  disabled.SetEnabled(false);
  GameObject& gone = Child(root, "Invisible");
  gone.AddComponent<CanvasGroup>().SetAlpha(0);
  Child(gone, "UnderInvisible");

  RecordingRenderer renderer;
  SceneDrawer drawer;
  drawer.Draw(scene, renderer);
  EXPECT_EQ(renderer.Frame(),
            (Calls{"Root@0.50", "Half@0.25", "Quarter@0.25", "Fresh@0.80", "DisabledGroup@0.50"}));
}

// The clip is pushed after the masked object's own graphic and popped after its last child, so
// pushes and pops nest like the tree. Rectangles are centred on their position: Outer, 200 by 100
// at the origin, starts at -100,-50; Inner, 40 by 20 and moved 50 to the right, starts at 50 - 20
// = 30 and at -10.
TEST(RenderSceneDrawer, MaskClipsChildrenNotItsOwnGraphic) {
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  GameObject& outer = Child(root, "Outer");
  outer.transform().SetSizeDelta({200, 100});
  outer.AddComponent<RectMask2D>();
  GameObject& inner = Child(outer, "Inner");
  inner.transform().SetAnchoredPosition({50, 0});
  inner.transform().SetSizeDelta({40, 20});
  inner.AddComponent<Mask>();
  Child(inner, "Deep");
  Child(outer, "Sibling");
  GameObject& unmasked = Child(root, "Unmasked");
  // A disabled mask pushes nothing, so Free is drawn without a clip and there is nothing to pop.
  unmasked.AddComponent<RectMask2D>().SetEnabled(false);
  Child(unmasked, "Free");

  RecordingRenderer renderer;
  SceneDrawer drawer;
  drawer.Draw(scene, renderer);
  EXPECT_EQ(renderer.Frame(), (Calls{"Outer@1.00", "push -100,-50,200,100", "Inner@1.00", "push 30,-10,40,20",
                                     "Deep@1.00", "pop", "Sibling@1.00", "pop", "Unmasked@1.00", "Free@1.00"}));
  EXPECT_EQ(drawer.lastFrame().clips, 2);
}

// Keys compare by layer first, then by order: Below (0, -1), the canvas and Effects (0, 0),
// LineAbove (0, 1), TopLayer (1, -100). Equal keys keep their order in the scene, so UI comes
// before Second, and Second before its child Tie.
TEST(RenderSceneDrawer, WorldRenderersSortAmongTheInterfaceByLayerAndOrder) {
  Scene scene;
  GameObject& ui = scene.CreateObject("Interface");
  Canvas& canvas = ui.AddComponent<Canvas>();
  ui.AddComponent<Marker>("UI");
  GameObject& panel = Child(ui, "Panel");
  panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  panel.transform().SetSizeDelta({100, 100});
  panel.AddComponent<RectMask2D>();
  panel.AddChild("Line").AddComponent<WorldMarker>("LineAbove", SortKey{0, 1});
  Child(panel, "InPanel");
  ui.AddChild("Back").AddComponent<WorldMarker>("Below", SortKey{0, -1});
  GameObject& second = scene.CreateObject("Effects");  // a root without a canvas sorts as (0, 0)
  second.AddComponent<Marker>("Second");
  second.AddChild("Tie").AddComponent<WorldMarker>("Tie", SortKey{0, 0});
  scene.CreateObject("Top").AddComponent<WorldMarker>("TopLayer", SortKey{1, -100});

  RecordingRenderer renderer;
  SceneDrawer drawer(RulesWithWorldMarkers());
  drawer.Draw(scene, renderer);
  // The world renderer under the faded, masked panel keeps full alpha and no clip.
  EXPECT_EQ(renderer.Frame(), (Calls{"Below@1.00", "UI@1.00", "Panel@0.50", "push -50,-50,100,100", "InPanel@0.50",
                                     "pop", "Second@1.00", "Tie@1.00", "LineAbove@1.00", "TopLayer@1.00"}));
  EXPECT_EQ(drawer.lastFrame().worldRenderers, 4);

  // Moves the canvas from (0, 0) to (0, 5), past LineAbove's (0, 1) but still under layer 1. The
  // panel, its clip and its child travel with it as one block.
  canvas.SetSortingOrder(5);  // the interface now covers the pay line
  renderer.calls.clear();
  drawer.Draw(scene, renderer);
  EXPECT_EQ(renderer.Frame(), (Calls{"Below@1.00", "Second@1.00", "Tie@1.00", "LineAbove@1.00", "UI@1.00",
                                     "Panel@0.50", "push -50,-50,100,100", "InPanel@0.50", "pop", "TopLayer@1.00"}));
}

TEST(RenderSceneDrawer, NullRendererRunsTheFrameAndRefusesScreenshots) {
  Scene scene;
  scene.CreateObject("Root").AddComponent<Marker>("Root");
  NullRenderer renderer(540, 960);
  SceneDrawer drawer;
  drawer.Draw(scene, renderer);
  drawer.Draw(scene, renderer);
  EXPECT_FALSE(renderer.IsAvailable());
  // A frame is begun and ended even where nothing can be drawn, so two draws count as two finished
  // frames.
  EXPECT_EQ(renderer.finishedFrames(), 2u);
  EXPECT_EQ(drawer.lastFrame().graphics, 0);  // nothing to draw on: graphics are not walked
  LogCapture log;
  EXPECT_FALSE(renderer.SavePng("shot.png"));
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "not available"));
  EXPECT_FALSE(fs::exists("shot.png"));

  // The recording renderer, when it says it is not available, gets only the frame.
  RecordingRenderer unavailable;
  unavailable.available = false;
  drawer.Draw(scene, unavailable);
  EXPECT_EQ(unavailable.calls, (Calls{"begin", "end"}));
}

TEST(RenderSceneDrawer, FactoryFallsBackToWhatCanRun) {
  LogCapture log;
  auto null = CreateRenderer(RendererKind::Null, 540, 960, "t");
  EXPECT_FALSE(null->IsAvailable());
  // The view is 1920 units high whatever the pixel size: 1920 / 960 = 2 here, and 1920 / 400 = 4.8
  // for the next renderer.
  EXPECT_FLOAT_EQ(null->view().unitsPerPixel, 2.f);
  auto offscreen = CreateRenderer(RendererKind::Offscreen, 300, 400, "t");
  EXPECT_TRUE(offscreen->IsAvailable());
  EXPECT_EQ(offscreen->view().pixelWidth, 300);
  EXPECT_FLOAT_EQ(offscreen->view().unitsPerPixel, 1920.f / 400);
  // A target without a size is logged as an error but still yields a renderer. Its view is 960
  // pixels high instead of 0, so the units per pixel are not divided by zero.
  auto empty = CreateRenderer(RendererKind::Offscreen, 0, 0, "t");
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "is empty"));
  EXPECT_EQ(empty->view().pixelHeight, 960);
}

TEST(RenderCanvas, RootMatchesTheScreenByHeight) {
  struct Case {
    int width, height;
    Vec2 size;
  };
  // The height stays at 1920 units and the width follows the screen's shape, width * 1920 /
  // height: 1080 * 1920 / 2400 = 864 on a tall screen, 1920 * 1920 / 1080 = 3413.333 on a wide
  // one. That last width is not a whole number, hence the tolerance on widths.
  for (const Case& c : {Case{540, 960, {1080, 1920}}, Case{1080, 1920, {1080, 1920}}, Case{1080, 2400, {864, 1920}},
                        Case{1200, 1920, {1200, 1920}}, Case{1920, 1080, {3413.333f, 1920}}}) {
    Scene scene;
    GameObject& root = scene.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    // Moved and scaled on purpose: MatchScreen has to undo both, or the corners below would not be
    // centred on the origin.
    root.transform().SetAnchoredPosition({40, 40});
    root.transform().SetLocalScale({2, 2, 1});
    canvas.MatchScreen(c.width, c.height);
    EXPECT_NEAR(root.transform().Size().x, c.size.x, 0.01f) << c.width << "x" << c.height;
    EXPECT_EQ(root.transform().Size().y, c.size.y);
    Vec2 corners[4];
    root.transform().GetWorldCorners(corners);  // centred on the world origin, scale 1
    EXPECT_NEAR(corners[0].x, -c.size.x / 2, 0.01f);
    EXPECT_NEAR(corners[2].y, 960, 0.01f);
    // Works from the pixel size alone, without the canvas. Both must come to the same fit, or the
    // interface would miss the edges of the target.
    const View view = Canvas::ViewFor(c.width, c.height);
    EXPECT_FLOAT_EQ(view.unitsPerPixel, 1920.f / c.height);
    // The canvas's corners are the target's corners.
    EXPECT_NEAR(view.ToPixels(corners[1]).x, 0, 0.01f);
    EXPECT_NEAR(view.ToPixels(corners[3]).x, c.width, 0.05f);
    EXPECT_NEAR(view.ToPixels(corners[3]).y, c.height, 0.01f);
  }
}

TEST(RenderCanvas, NestedCanvasKeepsItsLayoutAndDrawerRefitsTheRoot) {
  Scene scene;
  GameObject& root = scene.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  GameObject& nested = root.AddChild("Popup");
  nested.transform().SetSizeDelta({300, 200});
  Canvas& inner = nested.AddComponent<Canvas>();
  EXPECT_FALSE(inner.isRootCanvas());
  // Changes nothing on a nested canvas; fitting it would blow the popup up to the full screen.
  inner.MatchScreen(540, 960);
  EXPECT_EQ(nested.transform().Size(), (Vec2{300, 200}));

  RecordingRenderer renderer;
  // The root was not fitted to this size by hand, so the 864 expected below comes from Draw, which
  // therefore writes to the root's transform as well as reading the scene.
  renderer.SetView(Canvas::ViewFor(1080, 2400));
  SceneDrawer().Draw(scene, renderer);
  EXPECT_EQ(root.transform().Size(), (Vec2{864, 1920}));
  EXPECT_EQ(nested.transform().Size(), (Vec2{300, 200}));
}

TEST(RenderCanvas, WakesFittedToTheEngineScreen) {
  const fs::path dir = fs::temp_directory_path() / ("render-canvas-" + std::to_string(::getpid()));
  {
    EngineOptions options;
    options.dataDir = dir;
    options.pixelWidth = 720;
    options.pixelHeight = 1600;
    Engine engine(std::move(options));
    GameObject& root = engine.scene().CreateObject("Canvas");
    root.AddComponent<Canvas>();
    engine.RunFrame(1.f / 60);
    // The width is 720 * 1920 / 1600 = 864. The test never calls MatchScreen, so the canvas took
    // its size from the engine.
    EXPECT_EQ(root.transform().Size(), (Vec2{864, 1920}));
  }
  // Comes after the inner block, so the engine is destroyed before its data directory is removed.
  fs::remove_all(dir);
}

}  // namespace
