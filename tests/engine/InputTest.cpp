// The input system's rules: the raycast picks what is drawn on top, a click
// needs press and release on the same usable button, and locks, canvas
// groups, masks and drags take presses away. Automation clicks go through
// the same raycast.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class InputTest : public engine::testing::EngineTest {
 protected:
  InputTest() : root_(scene().CreateObject("Canvas")), input_(&scene()) {
    root_.transform().SetSizeDelta({1080, 1920});
  }

  // An element with an image, centred at `at` with the given size.
  GameObject& Box(GameObject& parent, const std::string& name, Vec2 at, Vec2 size = {200, 100}) {
    GameObject& o = parent.AddChild(name);
    o.transform().SetAnchoredPosition(at);
    o.transform().SetSizeDelta(size);
    o.AddComponent<Image>();
    return o;
  }
  // A button counting its clicks.
  Button& CountingButton(GameObject& parent, const std::string& name, Vec2 at, int& clicks) {
    Button& b = Box(parent, name, at).AddComponent<Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  void Tap(Vec2 at) { TapFromTo(at, at); }
  void TapFromTo(Vec2 down, Vec2 up) {
    input_.PointerDown(down);
    input_.PointerUp(up);
    input_.ProcessEvents(scene());
  }

  GameObject& root_;
  Input input_;
};

TEST_F(InputTest, RaycastPicksWhatIsDrawnLast) {
  GameObject& back = Box(root_, "Back", {0, 0}, {400, 400});
  GameObject& front = Box(root_, "Front", {50, 0}, {200, 200});
  GameObject& inner = Box(back, "Inner", {-150, 0}, {80, 80});

  EXPECT_EQ(&input_.Raycast({50, 0})->gameObject(), &front);    // later sibling over earlier one
  EXPECT_EQ(&input_.Raycast({-150, 0})->gameObject(), &inner);  // child over its parent
  EXPECT_EQ(&input_.Raycast({-50, 150})->gameObject(), &back);
  EXPECT_EQ(input_.Raycast({500, 500}), nullptr);

  // A later scene root draws over the whole earlier tree.
  GameObject& overlay = scene().CreateObject("Overlay");
  overlay.transform().SetSizeDelta({1080, 1920});
  overlay.AddComponent<Image>();
  EXPECT_EQ(&input_.Raycast({-150, 0})->gameObject(), &overlay);

  // Not a target: inactive, disabled, or raycastTarget off.
  overlay.SetActive(false);
  front.GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(&input_.Raycast({50, 0})->gameObject(), &back);
  back.GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(input_.Raycast({50, 0}), nullptr);
}

TEST_F(InputTest, ClickNeedsPressAndReleaseOnTheSameUsableButton) {
  int a = 0, b = 0;
  Button& buttonA = CountingButton(root_, "A", {-300, 0}, a);
  CountingButton(root_, "B", {300, 0}, b);

  Tap({-300, 0});
  EXPECT_EQ(a, 1);

  TapFromTo({-300, 0}, {300, 0});  // pressed on A, released on B
  TapFromTo({-300, 0}, {0, 0});    // released on nothing
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Sliding off and back on before letting go still clicks.
  input_.PointerDown({-300, 0});
  input_.PointerMove({0, 0});
  input_.PointerMove({-290, 10});
  input_.PointerUp({-290, 10});
  input_.ProcessEvents(scene());
  EXPECT_EQ(a, 2);

  buttonA.SetInteractable(false);
  Tap({-300, 0});
  EXPECT_EQ(a, 2);

  // A non-interactable button still takes the press: the button under it is not clicked.
  int under = 0;
  Button& below = CountingButton(root_, "Below", {0, 400}, under);
  Button& disabledOnTop = Box(root_, "Top", {0, 400}).AddComponent<Button>();
  disabledOnTop.SetInteractable(false);
  Tap({0, 400});
  EXPECT_EQ(under, 0);
  (void)below;
}

TEST_F(InputTest, PressGoesToTheNearestButtonAboveTheHitElement) {
  int outer = 0, inner = 0;
  Button& panel = CountingButton(root_, "Panel", {0, 0}, outer);
  Box(panel.gameObject(), "Label", {0, 0}, {100, 40}).AddComponent<Text>();
  CountingButton(panel.gameObject(), "Close", {80, 30}, inner).transform().SetSizeDelta({30, 30});

  Tap({0, 0});  // on the label: bubbles up to the panel
  EXPECT_EQ(outer, 1);
  Tap({80, 30});  // the nested button takes it, the panel does not
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 1);
}

TEST_F(InputTest, CanvasGroupsGateRaycastsAndInteraction) {
  int below = 0, inside = 0;
  CountingButton(root_, "Below", {0, 0}, below);
  GameObject& popup = Box(root_, "Popup", {0, 0}, {600, 600});
  CountingButton(popup, "Inside", {0, 0}, inside);
  CanvasGroup& group = popup.AddComponent<CanvasGroup>();

  Tap({0, 0});
  EXPECT_EQ(inside, 1);

  group.SetBlocksRaycasts(false);  // the popup lets presses through to what is below
  Tap({0, 0});
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(below, 1);

  group.SetBlocksRaycasts(true);
  group.SetInteractable(false);  // the popup catches presses, but its buttons do nothing
  Tap({0, 0});
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(below, 1);
  EXPECT_FALSE(popup.Find("Inside")->GetComponent<Button>()->IsInteractable());

  group.SetEnabled(false);  // a disabled group has no say
  Tap({0, 0});
  EXPECT_EQ(inside, 2);
}

TEST_F(InputTest, ClipMasksHideWhatLiesOutsideThem) {
  int clicks = 0;
  GameObject& viewport = Box(root_, "Viewport", {0, 0}, {200, 200});
  viewport.AddComponent<RectMask2D>();
  CountingButton(viewport, "Item", {0, 150}, clicks).transform().SetSizeDelta({100, 200});

  Tap({0, 150});  // part of the item scrolled out of the viewport
  EXPECT_EQ(clicks, 0);
  Tap({0, 80});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, LockedInterfaceTakesNoPressesButStillCountsTaps) {
  int clicks = 0;
  CountingButton(root_, "Spin", {0, 0}, clicks);
  input_.SetLocked(true);
  input_.PointerDown({0, 0});
  input_.ProcessEvents(scene());
  EXPECT_TRUE(input_.GetMouseButtonDown(0));  // the raw pointer is not locked
  input_.PointerUp({0, 0});
  input_.ProcessEvents(scene());
  EXPECT_EQ(clicks, 0);

  // Locking while a press is held: the release clicks nothing.
  input_.SetLocked(false);
  input_.PointerDown({0, 0});
  input_.ProcessEvents(scene());
  input_.SetLocked(true);
  input_.SetLocked(false);
  input_.PointerUp({0, 0});
  input_.ProcessEvents(scene());
  EXPECT_EQ(clicks, 0);

  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, PointerQueriesDescribeThisFrame) {
  input_.PointerDown({10, 20});
  input_.ProcessEvents(scene());
  EXPECT_TRUE(input_.GetMouseButtonDown(0));
  EXPECT_TRUE(input_.GetMouseButton(0));
  EXPECT_FALSE(input_.GetMouseButtonDown(1));
  EXPECT_EQ(input_.pointerPosition(), (Vec2{10, 20}));

  input_.PointerMove({30, 40});
  input_.ProcessEvents(scene());
  EXPECT_FALSE(input_.GetMouseButtonDown(0));
  EXPECT_TRUE(input_.GetMouseButton(0));
  EXPECT_EQ(input_.pointerPosition(), (Vec2{30, 40}));

  input_.PointerUp();
  input_.ProcessEvents(scene());
  EXPECT_TRUE(input_.GetMouseButtonUp(0));
  EXPECT_FALSE(input_.GetMouseButton(0));
  EXPECT_EQ(input_.pointerPosition(), (Vec2{30, 40}));

  input_.ProcessEvents(scene());
  EXPECT_FALSE(input_.GetMouseButtonUp(0));
}

TEST_F(InputTest, AutomationClicksGoThroughTheRaycast) {
  int spins = 0;
  Button& spin = CountingButton(root_, "Spin", {0, 0}, spins);
  GameObject& label = Box(spin.gameObject(), "Text", {0, 0}, {50, 20});
  std::string why;

  EXPECT_TRUE(input_.Click(spin.gameObject()));
  EXPECT_TRUE(input_.Click(label));  // part of the button
  EXPECT_EQ(spins, 2);

  // The click shows as a tap in the next frame's queries.
  input_.ProcessEvents(scene());
  EXPECT_TRUE(input_.GetMouseButtonDown(0));
  EXPECT_TRUE(input_.GetMouseButtonUp(0));
  input_.ProcessEvents(scene());
  EXPECT_FALSE(input_.GetMouseButtonDown(0));

  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<void()> undo;
    const char* reason;
  };
  GameObject* cover = nullptr;
  const std::vector<Case> cases = {
      {"covered",
       [&] {
         cover = &Box(root_, "Mask", {0, 0}, {1080, 1920});
       },
       [&] { cover->SetActive(false); }, "covered by Canvas/Mask"},
      {"locked", [&] { input_.SetLocked(true); }, [&] { input_.SetLocked(false); }, "locked"},
      {"not interactable", [&] { spin.SetInteractable(false); }, [&] { spin.SetInteractable(true); },
       "not interactable"},
      {"inactive", [&] { spin.gameObject().SetActive(false); }, [&] { spin.gameObject().SetActive(true); },
       "not active"},
  };
  for (const Case& c : cases) {
    c.arrange();
    EXPECT_FALSE(input_.Click(spin.gameObject(), &why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    c.undo();
  }
  EXPECT_EQ(spins, 2);
  EXPECT_TRUE(input_.Click(spin.gameObject()));
  EXPECT_EQ(spins, 3);

  // An element with nothing clickable on it or above it.
  GameObject& plain = Box(root_, "Plain", {0, 700});
  EXPECT_FALSE(input_.Click(plain, &why));
  EXPECT_NE(why.find("nothing clickable"), std::string::npos) << why;
}

TEST_F(InputTest, DraggingAScrollViewCancelsTheClickOfTheItemPressed) {
  GameObject& view = Box(root_, "Scroll View", {0, 0}, {400, 400});
  ScrollRect& scroll = view.AddComponent<ScrollRect>();
  GameObject& viewport = Box(view, "Viewport", {0, 0}, {400, 400});
  viewport.transform().StretchToParent();
  GameObject& content = viewport.AddChild("Content");
  content.transform().SetAnchors({0, 1}, {1, 1});
  content.transform().SetPivot({0.5f, 1});
  content.transform().SetSizeDelta({0, 1200});
  int clicks = 0;
  CountingButton(content, "Item", {0, -100}, clicks).transform().SetAnchors({0.5f, 1}, {0.5f, 1});
  scroll.SetHorizontal(false);
  scroll.SetInertia(false);
  Frames(1);

  // A short wobble stays a click.
  input_.PointerDown({0, 100});
  input_.PointerMove({0, 105});
  input_.PointerUp({0, 105});
  input_.ProcessEvents(scene());
  EXPECT_EQ(clicks, 1);

  input_.PointerDown({0, 100});
  input_.PointerMove({0, 150});
  input_.PointerMove({0, 250});
  input_.PointerUp({0, 250});
  input_.ProcessEvents(scene());
  EXPECT_EQ(clicks, 1);
  // The content follows the pointer from where the drag began (150), not from the press.
  EXPECT_NEAR(content.transform().anchoredPosition().y, 100, 0.01f);
  EXPECT_FALSE(scroll.isDragging());
}

TEST_F(InputTest, TypedTextGoesToTheFocusedFieldUntilEditingEnds) {
  GameObject& object = Box(root_, "Account", {0, 0}, {400, 80});
  InputField& field = object.AddComponent<InputField>();
  Text& shown = Box(object, "Text", {0, 0}).AddComponent<Text>();
  std::vector<std::string> ended;
  int selected = 0;
  field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  field.onSelect.AddListener([&] { ++selected; });

  input_.TypeText("ignored");  // nothing has the focus yet
  input_.ProcessEvents(scene());
  EXPECT_EQ(field.text(), "");

  ASSERT_TRUE(input_.Click(object));
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(input_.focusedField(), &field);
  input_.TypeText("abc@");
  input_.Backspace();
  input_.ProcessEvents(scene());
  EXPECT_EQ(field.text(), "abc");
  EXPECT_EQ(shown.text(), "abc");

  Tap({0, 600});  // a press elsewhere ends the editing
  EXPECT_EQ(input_.focusedField(), nullptr);
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));

  ASSERT_TRUE(input_.Click(object));
  input_.TypeText("d");
  input_.Submit();
  input_.TypeText("e");  // after the submit nobody is listening
  input_.ProcessEvents(scene());
  EXPECT_EQ(ended, (std::vector<std::string>{"abc", "abcd"}));
  EXPECT_EQ(field.text(), "abcd");

  ASSERT_TRUE(input_.Click(object));
  object.SetActive(false);  // hiding the field ends its editing too
  EXPECT_EQ(ended.size(), 3u);
  EXPECT_EQ(input_.focusedField(), nullptr);
}

}  // namespace
