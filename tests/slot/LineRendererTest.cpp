// Pay line drawing: the path through the cells or the LineCreator's handle
// points, the dots and gradient segments laid along it, the solid polyline,
// and the drawing-order counter shared by all lines.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ReelFixture.h"
#include "core/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "engine/ui/SpriteRenderer.h"
#include "slot/DotLineRenderer.h"
#include "slot/GradientLineRenderer.h"
#include "slot/LineCreator.h"
#include "slot/SlotLineRenderer.h"
#include "slot/SolidLineRenderer.h"
#include "slot/WinShowComponents.h"

namespace {

using engine::Vec3;
using slot_testing::SlotTest;

// Checks pay line drawing in two stages. First come the pure calculations, which need no machine:
// the order counter, the dot spacing and the gradient. Then a real slot machine is built, a
// renderer is attached to its lines, and the objects it creates are compared with the centres of
// the line's cells or the handles of its LineCreator. The drawings are made hidden and appear
// through LineBehavior::SetVisible. The order counter, the timers and the gradient texture are
// shared by the whole process, so they are reset between tests.
TEST(LineDrawingOrderTest, OffsetsRunOneToTenThenWrapToZero) {
  SlotLineRenderer::ResetSortingOrderForTests();
  std::vector<int> handed;
  // Twelve calls go once round the eleven values and one further, which shows that 0 comes after
  // 10 and that 1 follows it again.
  for (int line = 0; line < 12; ++line) handed.push_back(SlotLineRenderer::NextSortingOrder());
  EXPECT_EQ(handed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
}

TEST(DotPositionsTest, DotsAlongEachSegment) {
  struct Case {
    const char* what;
    std::vector<Vec3> path;
    float dotDistance;
    std::vector<float> xs;  // the dots' x (paths run along x)
  };
  // The rounded number is length / distance + 1, the dots on a segment with both ends counted: 5 /
  // 2 + 1 = 3.5 becomes 4 dots, 3 / 2 + 1 = 2.5 becomes 2. They are then spread evenly, so the
  // real gap can differ from the distance asked for, as 5 / 3 does from 2. A corner between two
  // segments gets one dot, not two.
  const Case cases[] = {
      {"even spacing, end dot on the last segment", {{0, 0, 0}, {10, 0, 0}}, 2, {0, 2, 4, 6, 8, 10}},
      {"3.5 rounds to the even 4", {{0, 0, 0}, {5, 0, 0}}, 2, {0, 5.f / 3, 10.f / 3, 5}},
      {"2.5 rounds to the even 2", {{0, 0, 0}, {3, 0, 0}}, 2, {0, 3}},
      {"shorter than the distance: start dot, and the end on the last", {{0, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}}, 2, {0, 1, 1.5f}},
      {"a zero-length segment gets nothing", {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}}, 2, {0, 2, 4}},
      {"a single point draws nothing", {{3, 0, 0}}, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Vec3> dots = DotLineRenderer::DotPositions(c.path, c.dotDistance);
    // The size is asserted rather than expected, because the loop below indexes both lists
    // together.
    ASSERT_EQ(dots.size(), c.xs.size());
    for (size_t i = 0; i < dots.size(); ++i) EXPECT_NEAR(dots[i].x, c.xs[i], 1e-4);
  }
}

TEST(LineGradientTest, BlendsBetweenKeysAndHoldsOutside) {
  LineGradient g{{{0.2f, {1, 0, 0, 1}}, {0.6f, {0, 0, 1, 1}}}};
  EXPECT_EQ(g.Evaluate(0), (engine::Color{1, 0, 0, 1}));
  // 0.4 lies halfway between the keys at 0.2 and 0.6, so half of the red is left.
  EXPECT_NEAR(g.Evaluate(0.4f).r, 0.5f, 1e-5);
  EXPECT_EQ(g.Evaluate(1), (engine::Color{0, 0, 1, 1}));
}

class LineRendererTest : public SlotTest {
 protected:
  LineRendererTest() {
    // An earlier test may have left timers, a cached texture or an advanced counter behind; the
    // exact offsets and the texture count checked below need a fresh start.
    TimerManager::ResetForTests();
    GradientLineRenderer::ResetSharedTextureForTests();
    SlotLineRenderer::ResetSortingOrderForTests();
    RegisterWinShowComponents();
  }
  ~LineRendererTest() override {
    TimerManager::ResetForTests();
    GradientLineRenderer::ResetSharedTextureForTests();
  }

  LinesController& Lines() { return *mMachine->Find("Lines")->GetComponent<LinesController>(); }
  // Lines are numbered from 1, as in the names of their objects.
  LineBehavior& Line(int number) {
    return *mMachine->Find("Lines/Line" + std::to_string(number))->GetComponent<LineBehavior>();
  }
  std::vector<Vec3> CellCentres(int number) {
    std::vector<Vec3> centres;
    for (int reel = 0; reel < 5; ++reel) centres.push_back(Line(number).Cell(reel)->gameObject().transform().position());
    return centres;
  }
  // Builds the machine with the named renderer on every line.
  void BuildWith(const std::string& renderer) {
    BuildMachine();
    // The name has to be set between building the machine and running the first frame, since the
    // lines have their renderers once that frame is over.
    Lines().lineRenderer = renderer;
    engine_.RunFrame(1.f / 60);
  }
};

TEST_F(LineRendererTest, SolidLineRunsThroughTheCellCentresAndStartsHidden) {
  BuildWith("LinesSolid");
  auto* solid = dynamic_cast<SolidLineRenderer*>(Line(4).Renderer());
  ASSERT_NE(solid, nullptr);
  engine::LineRenderer* polyline = solid->Polyline();
  ASSERT_NE(polyline, nullptr);
  const std::vector<Vec3> centres = CellCentres(4);
  ASSERT_EQ(polyline->positionCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(polyline->GetPosition(i).x, centres[i].x, 1e-3);
    EXPECT_NEAR(polyline->GetPosition(i).y, centres[i].y, 1e-3);
  }
  EXPECT_FLOAT_EQ(polyline->startWidth(), solid->width);
  EXPECT_FALSE(polyline->enabled());
  EXPECT_FALSE(solid->AdditionalPolyline()->enabled());
  // nine lines took the offsets 1..9 in line order
  EXPECT_EQ(polyline->sortingOrder(), solid->sortingOrder + 4);
  EXPECT_EQ(&solid->gameObject().parent()->transform(), &Line(4).gameObject().transform());

  Line(4).SetVisible(true);
  EXPECT_TRUE(polyline->enabled());
  for (int i = 0; i < 3; ++i) {  // the window watch keeps it on while nothing covers the machine
    engine_.RunFrame(1.f / 60);
    // The watch runs as a timer, and this test ticks the TimerManager by hand besides running the
    // frame.
    TimerManager::Instance().Tick(1.f / 60);
  }
  EXPECT_TRUE(polyline->enabled());
  Line(4).SetVisible(false);
  EXPECT_FALSE(polyline->enabled());
  // The watch is registered under the renderer itself; hiding the line must remove it, or a timer
  // would go on running for a line nobody sees.
  EXPECT_EQ(TimerManager::Instance().Find(solid), nullptr);
}

TEST_F(LineRendererTest, LineCreatorHandlesRunHalfASpacingPastTheOuterCells) {
  BuildMachine();
  for (bool extend : {false, true}) {
    SCOPED_TRACE(extend);
    engine::LogCapture cap;
    auto& creator = Line(2).gameObject().AddComponent<LineCreator>();
    creator.extendLine = extend;
    creator.CreateCurve();
    EXPECT_TRUE(cap.Contains("create initial curve"));
    const std::vector<Vec3> centres = CellCentres(2);  // the line sits at the machine's centre, unscaled
    const Vec3 origin = Line(2).gameObject().transform().position();
    ASSERT_EQ(creator.handlesPositions.size(), extend ? 7u : 5u);
    // With the extension, index 0 is the added outer point and the five cells move to 1 to 5.
    const size_t first = extend ? 1 : 0;
    // Handles are stored relative to the line's object while the centres are world positions, so
    // the origin is subtracted before comparing.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(creator.handlesPositions[first + i].x, centres[i].x - origin.x, 1e-3);
    if (extend) {
      const float spacing = centres[1].x - centres[0].x;
      EXPECT_NEAR(creator.handlesPositions.front().x, centres[0].x - origin.x - spacing / 2, 1e-3);
      EXPECT_NEAR(creator.handlesPositions.back().x, centres[4].x - origin.x + spacing / 2, 1e-3);
      // Index 5 is the last cell's handle: the added end point continues level with it instead of
      // following the slope.
      EXPECT_NEAR(creator.handlesPositions.back().y, creator.handlesPositions[5].y, 1e-3);
    }
    creator.CreateCurve();  // only once
    EXPECT_EQ(creator.handlesPositions.size(), extend ? 7u : 5u);
    engine::Destroy(&creator);
    // Destroy takes effect with the frame, so the old creator is gone before the next pass adds
    // another to the same line.
    engine_.RunFrame(1.f / 60);
  }
}

TEST_F(LineRendererTest, DotLineFollowsTheExtendedHandlesWhenTheLineHasThem) {
  BuildMachine();
  auto& creator = Line(1).gameObject().AddComponent<LineCreator>();
  creator.extendLine = true;
  auto source = engine_.assets().LoadTemplate("LinesDot");
  ASSERT_TRUE(source);
  // Attached by hand because BuildWith is not used here; the creator has to be on the line
  // already, as the path is taken from its handles.
  Line(1).AttachRenderer(&Lines(), source.get());
  auto* dots = dynamic_cast<DotLineRenderer*>(Line(1).Renderer());
  ASSERT_NE(dots, nullptr);
  const std::vector<Vec3> path = dots->Path();
  // Five cells and the two outer points; a path through the bare cell centres would have only 5.
  ASSERT_EQ(path.size(), 7u);
  // The expected places come from the same function that the first tests check with plain numbers,
  // so this one only proves that a dot object stands at each of them.
  const std::vector<Vec3> want = DotLineRenderer::DotPositions(path, dots->dotDistance);
  const std::vector<engine::GameObject*> made = dots->Dots();
  ASSERT_EQ(made.size(), want.size());
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_NEAR(made[i]->transform().position().x, want[i].x, 1e-2);
    EXPECT_FALSE(made[i]->activeSelf());
  }
  // The dots use the base order as it is, whereas the solid polyline adds the line's offset to it.
  EXPECT_EQ(made.front()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), dots->sortingOrder);
  Line(1).SetVisible(true);
  for (auto* dot : dots->Dots()) EXPECT_TRUE(dot->activeSelf());
  Lines().ResetLines();  // burning off hides the drawing
  for (auto* dot : dots->Dots()) EXPECT_FALSE(dot->activeSelf());
}

TEST_F(LineRendererTest, GradientSegmentsPointAlongThePathWithADotOnEveryCorner) {
  // Capturing starts before the build, because the texture message counted further down is logged
  // while the lines get their renderers.
  engine::LogCapture cap;
  BuildWith("LinesGradient");
  auto* gradient = dynamic_cast<GradientLineRenderer*>(Line(4).Renderer());  // a V: top, middle, bottom, middle, top
  ASSERT_NE(gradient, nullptr);
  const std::vector<engine::GameObject*> segments = gradient->Segments();
  const std::vector<engine::GameObject*> dots = gradient->DotElements();
  ASSERT_EQ(segments.size(), 4u);
  ASSERT_EQ(dots.size(), 5u);
  const std::vector<Vec3> centres = CellCentres(4);
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const Vec3 d = centres[k + 1] - centres[k];
    EXPECT_NEAR(segments[k]->transform().position().x, centres[k].x, 1e-2);
    // atan2 gives a signed angle from -180 to 180 degrees, so the falling and rising arms of the V
    // are told apart by sign.
    EXPECT_NEAR(segments[k]->transform().localEulerAngles().z, std::atan2(d.y, d.x) * 180 / 3.14159265f, 1e-2);
    const auto* sprite = segments[k]->GetComponent<engine::SpriteRenderer>()->sprite().get();
    // The sprite is cut to whole pixels, so a segment may end up to one pixel short of the next
    // corner.
    EXPECT_FLOAT_EQ(sprite->region.width, std::floor(std::hypot(d.x, d.y) * gradient->pixelsPerUnit));
    // The pivot in the middle of the left edge puts the segment's start on the corner and makes it
    // turn around that point.
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(segments[k]->GetComponent<engine::SpriteRenderer>()->sortingOrder(), gradient->sortingOrder);
  }
  // One step above the segments, so that the dot covers the joint where two of them meet.
  EXPECT_EQ(dots[2]->GetComponent<engine::SpriteRenderer>()->sortingOrder(), gradient->sortingOrder + 1);
  EXPECT_FALSE(segments[0]->activeSelf());

  // one procedural texture for all nine lines, its rows running through the gradient
  int made = 0;
  for (const auto& line : cap.Lines()) made += line.text.find("Create procedural texture") != std::string::npos;
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(cap.Contains("line procedural texture created"));
  // Asked for only after the messages were counted, so this call cannot add to the total.
  auto texture = GradientLineRenderer::SharedLineTexture(gradient->gradient);
  ASSERT_EQ(texture->width, 4096);
  ASSERT_EQ(texture->height, 16);
  const engine::Color row15 = gradient->gradient.Evaluate(15 * GradientLineRenderer::GRADIENT_STEP);
  // Four bytes a pixel: row 15, the last of the 16, at column 100 gives (61440 + 100) * 4 =
  // 246160.
  const size_t at = (15 * 4096 + 100) * 4;
  // The tolerance is one step of an 8-bit channel, which allows for rounding when the colour was
  // stored.
  EXPECT_NEAR(texture->Pixels()[at] / 255.f, row15.r, 1.f / 255);
  EXPECT_NEAR(texture->Pixels()[at + 1] / 255.f, row15.g, 1.f / 255);

  auto dot = GradientLineRenderer::MakeDotTexture(gradient->gradient);
  EXPECT_EQ(dot->Pixels()[3], 0);  // a corner lies outside the round dot
  // Row 16, column 16 of a texture 32 pixels wide is its middle, and the added 3 selects the alpha
  // byte.
  EXPECT_GT(dot->Pixels()[(16 * 32 + 16) * 4 + 3], 0);
}

}  // namespace
