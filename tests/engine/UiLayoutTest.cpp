// Layout: groups placing children, fitters sizing to content, text
// measurement, and scroll views measuring what they scroll.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// World centre of an element's rect.
Vec2 Centre(const GameObject& o) { return o.transform().LocalToWorld().Apply(o.transform().rect().Center()); }

class UiLayoutTest : public engine::testing::EngineTest {
 protected:
  UiLayoutTest() : root_(scene().CreateObject("Canvas")) { root_.transform().SetSizeDelta({1080, 1920}); }
  ~UiLayoutTest() override { Text::SetMeasurer(nullptr); }

  GameObject& Element(GameObject& parent, const std::string& name, Vec2 size) {
    GameObject& o = parent.AddChild(name);
    o.transform().SetSizeDelta(size);
    return o;
  }

  GameObject& root_;
};

TEST_F(UiLayoutTest, VerticalGroupStacksActiveChildrenInsideThePadding) {
  GameObject& list = Element(root_, "List", {400, 600});
  auto& group = list.AddComponent<VerticalLayoutGroup>();
  group.SetPadding({10, 10, 20, 20});
  group.SetSpacing(5);
  group.SetChildControlSize(false, false);
  group.SetChildForceExpand(false, false);
  group.SetChildAlignment(TextAlign::UpperCenter);
  GameObject& a = Element(list, "A", {100, 50});
  Element(list, "Hidden", {100, 500}).SetActive(false);
  GameObject& b = Element(list, "B", {200, 30});
  Frames(1);

  EXPECT_EQ(Centre(a), (Vec2{0, 300 - 20 - 25}));
  EXPECT_EQ(Centre(b), (Vec2{0, 300 - 20 - 50 - 5 - 15}));
  EXPECT_EQ(b.transform().Size(), (Vec2{200, 30}));  // sizes untouched when not controlled
  EXPECT_FLOAT_EQ(group.PreferredAlongAxis(1), 20 + 50 + 5 + 30 + 20);
  EXPECT_FLOAT_EQ(group.PreferredAlongAxis(0), 10 + 200 + 10);

  // Lower-right alignment moves the block as a whole.
  group.SetChildAlignment(TextAlign::LowerRight);
  Frames(1);
  EXPECT_EQ(Centre(b), (Vec2{200 - 10 - 100, -300 + 20 + 15}));
}

TEST_F(UiLayoutTest, HorizontalGroupSharesSpareSpaceWhenForcedToExpand) {
  GameObject& row = Element(root_, "Row", {300, 100});
  auto& group = row.AddComponent<HorizontalLayoutGroup>();
  group.SetPadding({0, 0, 10, 10});
  std::vector<GameObject*> cells;
  for (const char* name : {"C1", "C2", "C3"}) cells.push_back(&Element(row, name, {50, 20}));
  Frames(1);

  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cells[i]->transform().Size(), (Vec2{100, 80})) << i;  // 50 + 150/3; height stretched inside padding
    const Vec2 expected{-100.f + 100.f * static_cast<float>(i), 0};
    EXPECT_EQ(Centre(*cells[i]), expected) << i;
  }

  // Without control, each child keeps its size and sits in its grown slot by the alignment.
  group.SetChildControlSize(false, false);
  group.SetChildAlignment(TextAlign::MiddleLeft);
  for (GameObject* c : cells) c->transform().SetSizeDelta({50, 20});
  Frames(1);
  EXPECT_EQ(cells[1]->transform().Size(), (Vec2{50, 20}));
  EXPECT_EQ(Centre(*cells[1]), (Vec2{-150 + 100 + 25, 0}));
}

TEST_F(UiLayoutTest, LayoutWritesOnlyWhenItsResultChanges) {
  GameObject& list = Element(root_, "List", {400, 600});
  auto& group = list.AddComponent<VerticalLayoutGroup>();
  group.SetChildControlSize(false, false);
  group.SetChildForceExpand(false, false);
  GameObject& item = Element(list, "Item", {100, 100});
  Frames(1);
  const Vec2 placed = item.transform().anchoredPosition();

  // An animation moves the item: the layout, unchanged, leaves it there.
  item.transform().SetAnchoredPosition(placed + Vec2{0, 40});
  Frames(2);
  EXPECT_EQ(item.transform().anchoredPosition(), (placed + Vec2{0, 40}));

  // A change of the layout's inputs puts it back in line.
  Element(list, "Second", {100, 100});
  Frames(1);
  EXPECT_EQ(item.transform().anchoredPosition(), placed);

  // Switching the group off and on lays out at once, without waiting for a frame.
  item.transform().SetAnchoredPosition(placed + Vec2{0, 40});
  group.SetEnabled(false);
  group.SetEnabled(true);
  EXPECT_EQ(item.transform().anchoredPosition(), placed);
}

TEST_F(UiLayoutTest, FittersSizeTextsAndListsToTheirContentInOneFrame) {
  // 10 units a character, 30 a line; wrapping at the box width.
  Text::SetMeasurer([](const TextDraw& d) {
    const float width = 10.f * static_cast<float>(d.text.size());
    if (!d.wrap || d.box.width <= 0 || width <= d.box.width) return Vec2{width, 30};
    return Vec2{d.box.width, 30 * std::ceil(width / d.box.width)};
  });
  GameObject& content = Element(root_, "Content", {500, 0});
  content.transform().SetPivot({0.5f, 1});
  auto& group = content.AddComponent<VerticalLayoutGroup>();
  group.SetPadding({0, 0, 10, 10});
  group.SetSpacing(4);
  group.SetChildControlSize(false, false);
  group.SetChildForceExpand(false, false);
  content.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);

  GameObject& title = Element(content, "Title", {0, 0});
  Text& titleText = title.AddComponent<Text>();
  titleText.SetText("Rules");
  titleText.SetWrap(false);
  auto& titleFit = title.AddComponent<ContentSizeFitter>();
  titleFit.SetHorizontalFit(FitMode::PreferredSize);
  titleFit.SetVerticalFit(FitMode::PreferredSize);

  GameObject& body = Element(content, "Body", {200, 0});
  Text& bodyText = body.AddComponent<Text>();
  bodyText.SetText(std::string(45, 'x'));  // 450 units at a 200 width: three lines
  body.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
  Frames(1);

  EXPECT_EQ(title.transform().Size(), (Vec2{50, 30}));
  EXPECT_EQ(body.transform().Size(), (Vec2{200, 90}));
  EXPECT_FLOAT_EQ(content.transform().Size().y, 10 + 30 + 4 + 90 + 10);
  EXPECT_FLOAT_EQ(Centre(body).y, -10 - 30 - 4 - 45);

  bodyText.SetText("short");
  Frames(1);
  EXPECT_FLOAT_EQ(content.transform().Size().y, 10 + 30 + 4 + 30 + 10);
}

TEST_F(UiLayoutTest, TextPreferredWidthIsTheUnwrappedWidthFromTheMeasurer) {
  std::vector<TextDraw> asked;
  Text::SetMeasurer([&](const TextDraw& d) {
    asked.push_back(d);
    return Vec2{123, 45};
  });
  GameObject& label = Element(root_, "Label", {80, 40});
  Text& text = label.AddComponent<Text>();
  text.SetText("Collect");
  text.SetFont("NotoSansThai");
  text.SetFontSize(36);
  text.SetBold(true);

  EXPECT_FLOAT_EQ(text.preferredWidth(), 123);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].wrap);  // measured on one line, whatever the element's wrapping
  EXPECT_EQ(asked[0].text, "Collect");
  EXPECT_EQ(asked[0].font, "NotoSansThai");
  EXPECT_EQ(asked[0].fontSize, 36);
  EXPECT_TRUE(asked[0].bold);

  EXPECT_FLOAT_EQ(text.preferredHeight(), 45);
  EXPECT_TRUE(asked[1].wrap);
  EXPECT_FLOAT_EQ(asked[1].box.width, 80);  // wrapped at the element's width
}

TEST_F(UiLayoutTest, WithoutAMeasurerTextsUseTheDocumentedEstimate) {
  struct Case {
    const char* text;
    bool wrap;
    float width;
    Vec2 expected;
  };
  const Case cases[] = {
      {"abcd", false, 0, {22, 12}},                      // 4 x 0.55 x 10, one line of 1.2 x 10
      {"ab\ncdef", false, 0, {22, 24}},                  // the longest line, two lines
      {"\xE6\xBC\xA2\xE5\xAD\x97", false, 0, {20, 12}},  // two Han characters, full width
      {"aaaa bbbb", true, 30, {22, 24}},                 // breaks at the space, which hangs past the line
      {"aaaaaaaa", true, 30, {27.5f, 24}},               // a word too long for a line breaks inside
  };
  for (const Case& c : cases) {
    TextDraw d;
    d.text = c.text;
    d.fontSize = 10;
    d.wrap = c.wrap;
    d.box = {0, 0, c.width, 100};
    const Vec2 size = Text::EstimateSize(d);
    EXPECT_NEAR(size.x, c.expected.x, 0.01f) << c.text;
    EXPECT_NEAR(size.y, c.expected.y, 0.01f) << c.text;
  }
}

class UiScrollTest : public UiLayoutTest {
 protected:
  UiScrollTest()
      : view_(Element(root_, "Scroll View", {400, 400})),
        viewport_(Element(view_, "Viewport", {0, 0})),
        content_(Element(viewport_, "Content", {0, 1200})),
        scroll_(view_.AddComponent<ScrollRect>()) {
    viewport_.transform().StretchToParent();
    content_.transform().SetAnchors({0, 1}, {1, 1});
    content_.transform().SetPivot({0.5f, 1});
    scroll_.SetHorizontal(false);
    scroll_.onValueChanged.AddListener([this](Vec2 p) { reported_.push_back(p.y); });
  }
  GameObject& view_;
  GameObject& viewport_;
  GameObject& content_;
  ScrollRect& scroll_;
  std::vector<float> reported_;
};

TEST_F(UiScrollTest, NormalizedPositionRunsFromBottomToTop) {
  Frames(1);
  EXPECT_FLOAT_EQ(scroll_.verticalNormalizedPosition(), 1);  // at the top
  EXPECT_NE(viewport_.GetComponent<RectMask2D>(), nullptr);  // the viewport clips

  scroll_.SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content_.transform().anchoredPosition().y, 800);
  scroll_.SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(content_.transform().anchoredPosition().y, 600);
  EXPECT_TRUE(reported_.empty());  // reported once a frame, from the frame's late step
  Frames(1);
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_FLOAT_EQ(reported_[0], 0.25f);
  Frames(1);
  EXPECT_EQ(reported_.size(), 1u);

  // A content no taller than the view has nowhere to go: it springs back to the top.
  content_.transform().SetSizeDelta({0, 300});
  Frames(60);
  EXPECT_NEAR(content_.transform().anchoredPosition().y, 0, 0.5f);
  EXPECT_FLOAT_EQ(scroll_.verticalNormalizedPosition(), 0);
}

TEST_F(UiScrollTest, ContentOutsideItsBoundsIsBroughtBack) {
  scroll_.SetMovementType(ScrollMovement::Clamped);
  content_.transform().SetAnchoredPosition({0, -150});  // pulled below the top edge
  Frames(1);
  EXPECT_FLOAT_EQ(content_.transform().anchoredPosition().y, 0);

  scroll_.SetMovementType(ScrollMovement::Elastic);
  content_.transform().SetAnchoredPosition({0, 1000});  // past the bottom (at most 800)
  Frames(3);
  const float during = content_.transform().anchoredPosition().y;
  EXPECT_LT(during, 1000);
  EXPECT_GT(during, 800);  // springs back, not at once
  Frames(60);
  EXPECT_NEAR(content_.transform().anchoredPosition().y, 800, 0.5f);

  scroll_.SetMovementType(ScrollMovement::Unrestricted);
  content_.transform().SetAnchoredPosition({0, 5000});
  Frames(5);
  EXPECT_FLOAT_EQ(content_.transform().anchoredPosition().y, 5000);
}

TEST_F(UiScrollTest, ContentSizedByItsLayoutIsMeasuredUpToDate) {
  content_.transform().SetSizeDelta({0, 0});
  auto& group = content_.AddComponent<VerticalLayoutGroup>();
  group.SetChildControlSize(false, false);
  group.SetChildForceExpand(false, false);
  content_.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
  for (int i = 0; i < 10; ++i) Element(content_, "Card" + std::to_string(i), {400, 100});
  // Scrolled before any frame ran: the content is measured after laying it out.
  scroll_.SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content_.transform().Size().y, 1000);
  EXPECT_FLOAT_EQ(content_.transform().anchoredPosition().y, 600);
}

}  // namespace
