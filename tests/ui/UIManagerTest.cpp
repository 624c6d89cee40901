// The window manager: layer parents, building and reuse, the popup queue,
// single windows, covering and resuming, closing with and without animation,
// and the error texts of every failed build.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/EEDataManager.h"
#include "data/PreUIConfigRecords.h"
#include "engine/log/PlatformLog.h"
#include "fixtures/UiFixture.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogSeverity;
using ui_testing::Journal;
using ui_testing::TestArgs;
using ui_testing::UI_TestPage;
using ui_testing::UI_TestPageB;
using ui_testing::UI_TestPopupA;
using ui_testing::UI_TestPopupB;
using ui_testing::UI_TestPopupC;
using ui_testing::UI_TestSingle;

// Most tests call InitWindows first, since without the layer parents no window can be placed. The
// tests then compare three records: the journal the test windows write in their own callbacks, the
// shown_ and closed_ page reports, and the manager's stacks and queue.
class UIManagerTest : public ui_testing::UiTest {
 protected:
  UIManager& ui() { return UIManager::Instance(); }

  // A null window counts as not active, so the result of GetWindow can be passed in even for a
  // class that has not been built. A pointer to a destroyed window must not be.
  static bool Active(const UIView* window) { return window && window->gameObject().activeSelf(); }
  // The text comes back in the journal: a window opened with Args("a") writes "OnOpen(a)", one
  // opened with no message writes "OnOpen()".
  static UIMessagePtr Args(const std::string& text) { return std::make_shared<TestArgs>(text); }
  static bool Logged(const std::string& entry) {
    return std::find(Journal().begin(), Journal().end(), entry) != Journal().end();
  }
  // The journal entries of one window, in order.
  static std::vector<std::string> JournalOf(const std::string& className) {
    // Keeps entries that begin with the class name and a colon, and cuts both off:
    // "UI_TestPage:OnInit" becomes "OnInit". The colon matters, because without it "UI_TestPage"
    // would also match the entries of "UI_TestPageB".
    std::vector<std::string> entries;
    for (const auto& e : Journal())
      if (e.rfind(className + ":", 0) == 0) entries.push_back(e.substr(className.size() + 1));
    return entries;
  }
};

TEST_F(UIManagerTest, InitBuildsTheNineLayerParentsInDrawingOrderClearOfTheNotch) {
  // The desktop device is 1920 pixels high; a 60-pixel notch leaves 60/1920 of
  // the height at the bottom of the anchors and moves every layer down 30 units.
  GameObject& root = InitWindows(60);
  const std::vector<std::string> expected = {
      "BackgroundLayerParent", "DefaultLayerParent", "NormalLayerParent", "MainLayerParent",    "MaskLayerParent",
      "PopupLayerParent",      "RewardLayerParent",  "PromptLayerParent", "LoadingLayerParent",
  };
  ASSERT_EQ(root.ChildCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    GameObject* parent = root.Child(i);
    EXPECT_EQ(parent->name(), expected[i]);
    // Ties the lookup by layer to the child order: kAllUILayers has to list the layers in the same
    // order as the names above.
    EXPECT_EQ(ui().GetLayerParent(kAllUILayers[i]), parent);
    const engine::RectTransform& t = parent->transform();
    EXPECT_FLOAT_EQ(t.anchorMin().x, 0);
    EXPECT_FLOAT_EQ(t.anchorMin().y, 60.f / 1920.f);
    EXPECT_EQ(t.anchorMax(), (engine::Vec2{1, 1}));
    // With a zero size delta the parent fills exactly the area between its anchors, so the notch
    // is taken off through the anchors alone.
    EXPECT_EQ(t.sizeDelta(), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(t.anchoredPosition().y, -30.f);
    EXPECT_EQ(t.localScale(), (engine::Vec3{1, 1, 1}));
  }
}

TEST_F(UIManagerTest, AWindowIsBuiltOnceUnderItsLayerAndReusedOnEveryOpening) {
  InitWindows();
  auto* page = ui().OpenWindow<UI_TestPage>(Args("first"));
  ASSERT_NE(page, nullptr);
  // Its template chose MainLayer; the popup template without a component got one added.
  EXPECT_EQ(page->Layer(), UILayer::MainLayer);
  EXPECT_EQ(page->gameObject().parent(), ui().GetLayerParent(UILayer::MainLayer));
  EXPECT_EQ(page->gameObject().name(), "UI_TestPage");
  EXPECT_TRUE(Active(page));
  EXPECT_TRUE(ui().IsLayerShowing(UILayer::MainLayer));

  page->CloseNow();
  EXPECT_FALSE(Active(page));
  EXPECT_FALSE(ui().IsLayerShowing(UILayer::MainLayer));
  // CloseNow without its destroy flag only hides the window; it stays registered, and the next
  // opening returns this same pointer.
  EXPECT_EQ(ui().GetWindow<UI_TestPage>(), page);

  EXPECT_EQ(ui().OpenWindow<UI_TestPage>(Args("second")), page);
  // OnInit and OnCreated appear once while OnOpen appears per opening. Work that depends on the
  // message therefore belongs in OnOpen.
  EXPECT_EQ(JournalOf("UI_TestPage"),
            (std::vector<std::string>{"OnInit", "OnCreated", "OnOpen(first)", "OnClose", "OnOpen(second)"}));

  // Opening by class name returns the base type, so the cast checks that the name led to the right
  // class.
  auto* popup = ui().OpenWindow("UI_TestPopupB");
  ASSERT_NE(dynamic_cast<UI_TestPopupB*>(popup), nullptr);
  EXPECT_EQ(popup->gameObject().parent(), ui().GetLayerParent(UILayer::PopupLayer));
  EXPECT_EQ(shown_, (std::vector<std::string>{"UI_TestPage", "UI_TestPage", "UI_TestPopupB"}));
  EXPECT_EQ(closed_, (std::vector<std::string>{"UI_TestPage"}));
  EXPECT_EQ(idleResets_, 4);  // three openings and one closing
}

TEST_F(UIManagerTest, TwoQueuedPopupsOpenInOrderAsEachOneCloses) {
  InitWindows();
  std::vector<std::string> onShown;
  auto* c = ui().OpenWindow<UI_TestPopupC>(nullptr, [&] { onShown.push_back("C"); }, true);
  ASSERT_NE(c, nullptr);
  // Null here means queued, not failed. The message and the callback are kept with the request and
  // used when its turn comes.
  EXPECT_EQ(ui().OpenWindow<UI_TestPopupA>(Args("a"), [&] { onShown.push_back("A"); }, true), nullptr);
  EXPECT_EQ(ui().OpenWindow<UI_TestPopupB>(Args("b"), [&] { onShown.push_back("B"); }, true), nullptr);
  EXPECT_EQ(ui().QueuedWindows(), (std::vector<std::string>{"UI_TestPopupA", "UI_TestPopupB"}));
  // Queued pages still count as shown pages.
  EXPECT_EQ(shown_, (std::vector<std::string>{"UI_TestPopupC", "UI_TestPopupA", "UI_TestPopupB"}));
  Settle();
  // A and B have been reported as shown pages, but their callbacks wait until they are really on
  // screen.
  EXPECT_EQ(onShown, (std::vector<std::string>{"C"}));

  c->Close();
  EXPECT_TRUE(Active(c));  // until its hide animation ends
  Settle();
  // The window has to be looked up now, as its OpenWindow call returned null while it was queued.
  auto* a = ui().GetWindow<UI_TestPopupA>();
  EXPECT_FALSE(Active(c));
  EXPECT_TRUE(Active(a));
  EXPECT_FALSE(Active(ui().GetWindow<UI_TestPopupB>()));
  // One close takes one request from the queue; B stays behind A.
  EXPECT_EQ(ui().ActiveWindows(UILayer::PopupLayer), (std::vector<std::string>{"UI_TestPopupA"}));
  EXPECT_TRUE(Logged("UI_TestPopupA:OnOpen(a)"));
  EXPECT_EQ(onShown, (std::vector<std::string>{"C", "A"}));

  a->Close();
  Settle();
  EXPECT_FALSE(Active(a));
  EXPECT_TRUE(Active(ui().GetWindow<UI_TestPopupB>()));
  EXPECT_TRUE(Logged("UI_TestPopupB:OnOpen(b)"));
  EXPECT_EQ(onShown, (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_TRUE(ui().QueuedWindows().empty());
}

TEST_F(UIManagerTest, ClosingWithoutAnimationAlsoOpensTheNextQueuedPopup) {
  InitWindows();
  auto* c = ui().OpenWindow<UI_TestPopupC>(nullptr, {}, true);
  ui().OpenWindow<UI_TestPopupA>(Args("a"), {}, true);
  c->CloseNow();
  EXPECT_FALSE(Active(c));
  // There is no Settle before this check: the next popup is opened inside CloseNow itself, not on
  // a later frame.
  EXPECT_TRUE(Active(ui().GetWindow<UI_TestPopupA>()));
  EXPECT_TRUE(ui().QueuedWindows().empty());
  EXPECT_EQ(JournalOf("UI_TestPopupC").back(), "OnClose");
}

TEST_F(UIManagerTest, OnlyThePopupLayerTakesFromTheQueue) {
  InitWindows();
  // A page on MainLayer does not hold a queued popup back.
  auto* page = ui().OpenWindow<UI_TestPage>();
  auto* c = ui().OpenWindow<UI_TestPopupC>(nullptr, {}, true);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(Active(c));

  // While C shows, A waits; closing the last MainLayer window leaves it waiting.
  EXPECT_EQ(ui().OpenWindow<UI_TestPopupA>(nullptr, {}, true), nullptr);
  // The page is the only window on MainLayer, so its close empties that layer. Were the queue
  // served whenever some layer became empty, A would open here on top of C.
  page->Close();
  Settle();
  EXPECT_FALSE(Active(page));
  EXPECT_FALSE(Active(ui().GetWindow<UI_TestPopupA>()));
  EXPECT_EQ(ui().QueuedWindows(), (std::vector<std::string>{"UI_TestPopupA"}));

  c->Close();
  Settle();
  EXPECT_TRUE(Active(ui().GetWindow<UI_TestPopupA>()));
}

TEST_F(UIManagerTest, WithoutTheQueueFlagAPopupCoversTheOneBelowAndResumesIt) {
  InitWindows();
  // The queue flag is left out, so each call opens at once and goes on top of the layer's stack.
  auto* c = ui().OpenWindow<UI_TestPopupC>();
  auto* a = ui().OpenWindow<UI_TestPopupA>();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(Active(c));  // covered, still in the stack
  EXPECT_TRUE(Active(a));
  Settle();
  a->Close();
  Settle();
  EXPECT_TRUE(Active(c));
  EXPECT_FALSE(Active(a));
  // A covered window returns with OnResume and not with a second OnOpen, so it keeps the state it
  // had when it was covered.
  EXPECT_EQ(JournalOf("UI_TestPopupC").back(), "OnResume");
}

TEST_F(UIManagerTest, ASingleWindowIsRefusedOnTopOfItsLayerAndWhileQueued) {
  InitWindows();
  auto* single = ui().OpenWindow<UI_TestSingle>();
  ASSERT_NE(single, nullptr);
  // Forgets the report of the first opening, so that an empty list below shows the refused one
  // added none.
  shown_.clear();
  EXPECT_EQ(ui().OpenWindow<UI_TestSingle>(), nullptr);
  EXPECT_TRUE(shown_.empty());  // refused before the page report
  EXPECT_EQ(JournalOf("UI_TestSingle"), (std::vector<std::string>{"OnInit", "OnCreated", "OnOpen()"}));
  single->CloseNow();

  // Queued behind another popup: a second request for it is refused too.
  ui().OpenWindow<UI_TestPopupC>(nullptr, {}, true);
  EXPECT_EQ(ui().OpenWindow<UI_TestSingle>(nullptr, {}, true), nullptr);
  // This null and the one before it look alike but differ in meaning: the first request was
  // queued, the second refused. Only the single entry in the queue tells them apart.
  EXPECT_EQ(ui().OpenWindow<UI_TestSingle>(nullptr, {}, true), nullptr);
  EXPECT_EQ(ui().QueuedWindows(), (std::vector<std::string>{"UI_TestSingle"}));
}

TEST_F(UIManagerTest, APopupQueuedWhileItselfShowsIsShownAgainAfterItCloses) {
  InitWindows();
  // Both ways of closing go through the same steps. The second round works on the window built in
  // the first, so the order of the two values matters for the expected journal.
  for (const bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "Close" : "CloseNow");
    Journal().clear();
    auto* a = ui().OpenWindow<UI_TestPopupA>(Args("one"), {}, true);
    ASSERT_NE(a, nullptr);
    // The popup layer is occupied by the very window that is asked for, so the request waits like
    // that of any other popup.
    EXPECT_EQ(ui().OpenWindow<UI_TestPopupA>(Args("two"), {}, true), nullptr);
    Settle();
    // The argument asks for the window to be destroyed. The queued request for the same window
    // overrides this; destroying it would leave the reopened popup, and the pointer used below,
    // without an object.
    animated ? a->Close(true) : a->CloseNow(true);  // reopened, so not destroyed
    Settle();
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(ui().GetWindow<UI_TestPopupA>(), a);
    EXPECT_EQ(ui().ActiveWindows(UILayer::PopupLayer), (std::vector<std::string>{"UI_TestPopupA"}));
    // It leaves before it comes back, so its second opening is not undone.
    std::vector<std::string> expected = {"OnOpen(one)", "OnClose", "OnOpen(two)"};
    // Only the first round builds the window. In the second round these two entries would mean
    // that it had been destroyed and built again.
    if (animated) expected.insert(expected.begin(), {"OnInit", "OnCreated"});
    EXPECT_EQ(JournalOf("UI_TestPopupA"), expected);

    // Empties the layer for the next round; with A still showing, the next "one" would be queued
    // and the assertion on its result would stop the test.
    a->CloseNow();
    EXPECT_FALSE(Active(a));
  }
}

TEST_F(UIManagerTest, AWindowOpenedTwiceOnItsLayerComesBackWithItsFirstOpeningWhenTheSecondCloses) {
  InitWindows();
  for (const bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "Close" : "CloseNow");
    Journal().clear();
    auto* a = ui().OpenWindow<UI_TestPopupA>(Args("one"));
    ASSERT_NE(a, nullptr);
    // The same pointer comes back, yet the layer's stack now holds two openings of it, each with
    // its own message. Closing takes off the upper one only.
    EXPECT_EQ(ui().OpenWindow<UI_TestPopupA>(Args("two")), a);  // no queue: it covers itself
    Settle();
    animated ? a->Close(true) : a->CloseNow(true);  // its first opening remains, so not destroyed
    Settle();
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(ui().GetWindow<UI_TestPopupA>(), a);
    // A single entry is left, for the first opening; the second has gone from the stack although
    // the window is still active.
    EXPECT_EQ(ui().ActiveWindows(UILayer::PopupLayer), (std::vector<std::string>{"UI_TestPopupA"}));
    // The second opening leaves, then the first is set up again: nothing it
    // holds is released while it stays on screen.
    std::vector<std::string> expected = {"OnOpen(one)", "OnOpen(two)", "OnClose", "OnOpen(one)"};
    if (animated) expected.insert(expected.begin(), {"OnInit", "OnCreated"});
    // The first opening returns through OnOpen(one), not OnResume as a covered window of another
    // class does. OnClose has just run on this same object, so it has to be set up again, with the
    // message it was first given.
    EXPECT_EQ(JournalOf("UI_TestPopupA"), expected);

    // Now no opening remains underneath, so this close really hides the window.
    a->CloseNow();
    EXPECT_FALSE(Active(a));
    EXPECT_EQ(JournalOf("UI_TestPopupA").back(), "OnClose");
    EXPECT_TRUE(ui().ActiveWindows(UILayer::PopupLayer).empty());
  }
}

TEST_F(UIManagerTest, AWindowClosedWithDestroyIsRebuiltAtItsNextOpening) {
  InitWindows();
  auto* first = ui().OpenWindow<UI_TestPopupA>();
  ASSERT_NE(first, nullptr);
  Settle();
  bool hidden = false;
  // The last argument asks for destruction. After the Settle below, `first` points to a destroyed
  // window, which is why the checks ask the manager and the layer parent instead of using the
  // pointer.
  ui().Close(first, [&] { hidden = true; }, true);
  Settle();
  EXPECT_TRUE(hidden);
  EXPECT_EQ(ui().GetWindow<UI_TestPopupA>(), nullptr);
  EXPECT_EQ(ui().GetLayerParent(UILayer::PopupLayer)->ChildCount(), 0u);

  Journal().clear();
  auto* second = ui().OpenWindow<UI_TestPopupA>();
  ASSERT_NE(second, nullptr);
  // OnInit and OnCreated run again, which tells a rebuilt window from a reused one.
  EXPECT_EQ(JournalOf("UI_TestPopupA"), (std::vector<std::string>{"OnInit", "OnCreated", "OnOpen()"}));
  EXPECT_EQ(ui().GetLayerParent(UILayer::PopupLayer)->ChildCount(), 1u);
}

TEST_F(UIManagerTest, CloseWindowByClassRunsTheCallbackAfterTheHideAnimation) {
  InitWindows();
  ui().OpenWindow<UI_TestPopupC>();
  Settle();
  bool hidden = false;
  ui().CloseWindow<UI_TestPopupC>([&] { hidden = true; });
  // Close returns before the animation has ended, so what must follow the hiding belongs in the
  // callback and not after the call.
  EXPECT_FALSE(hidden);
  Settle();
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(Active(ui().GetWindow<UI_TestPopupC>()));
  EXPECT_EQ(closed_, (std::vector<std::string>{"UI_TestPopupC"}));
  // A class never opened has nothing to close.
  ui().CloseWindow<UI_TestPopupB>([&] { FAIL() << "nothing was open"; });
}

TEST_F(UIManagerTest, AMissingTemplateOrLayerParentIsLoggedAndTheOpenAnswersNull) {
  {
    // Before Init there are no layer parents.
    LogCapture cap;
    // Runs before InitWindows on purpose; moving that call to the top would remove the case being
    // tested.
    EXPECT_EQ(ui().OpenWindow<UI_TestPopupA>(), nullptr);
    EXPECT_TRUE(cap.Contains(LogSeverity::Error, "将UICanvas脚本挂载到Canvas下"));
    // A build that fails must not register the window, or later openings would be handed one that
    // was never placed.
    EXPECT_EQ(ui().GetWindow<UI_TestPopupA>(), nullptr);
  }
  InitWindows();
  {
    LogCapture cap;
    // The class is known here but has no template; the next block has the opposite case, a name
    // that no class is registered under.
    EXPECT_EQ(ui().OpenWindow<ui_testing::UI_TestNoTemplate>(), nullptr);
    EXPECT_TRUE(cap.Contains(LogSeverity::Error, "加载失败UI_TestNoTemplate"));
  }
  {
    LogCapture cap;
    EXPECT_EQ(ui().OpenWindow("UI_NoSuchWindow"), nullptr);
    EXPECT_TRUE(cap.Contains(LogSeverity::Error, "未找到类型：UI_NoSuchWindow"));
  }
  // The failures left nothing behind and the window opens once it can be placed.
  EXPECT_NE(ui().OpenWindow<UI_TestPopupA>(), nullptr);
}

TEST_F(UIManagerTest, WindowsBuiltInAdvanceArePlacedAsleepAndInitialisedAtTheirFirstOpening) {
  // A sheet is tab-separated text: column names, then column types, then one row per window. The
  // rows cover a good name, an unknown class, a class without a template, and a class written with
  // its namespace.
  const std::string sheet =
      "Id\tName\nint\tstring\n1\tUI_TestPopupC\n2\tUI_Nowhere\n3\tUI_TestNoTemplate\n4\tui_testing::UI_TestPage\n";
  // Answers for this one sheet and returns nothing for the others, which the loader logs as
  // errors.
  EEDataManager tables([&](const std::string& name) -> std::optional<std::string> {
    if (name == "PreUIConfig_PreUIConfig_Sheet") return sheet;
    return std::nullopt;
  });
  {
    LogCapture quiet;  // the other sheets are missing on purpose
    tables.Load();
  }
  auto rows = tables.GetRecordList<PreUIConfig_Record>();
  ASSERT_TRUE(rows.has_value());

  InitWindows();
  LogCapture cap;
  ui().PreloadWindows(*rows);
  // An unknown class is reported during the call itself, while a missing template is reported only
  // once the frames below have run. The capture must therefore stay open across both.
  EXPECT_TRUE(cap.Contains(LogSeverity::Error, "未找到类型：UI_Nowhere"));
  EXPECT_EQ(ui().GetLayerParent(UILayer::PopupLayer)->ChildCount(), 0u);  // arrives on a later frame

  Frames(2);
  EXPECT_TRUE(cap.Contains(LogSeverity::Error, "未找到预设：UI_TestNoTemplate"));
  GameObject* popups = ui().GetLayerParent(UILayer::PopupLayer);
  // Of the four rows only UI_TestPopupC ends up on this layer, so the two bad rows left no empty
  // object behind.
  ASSERT_EQ(popups->ChildCount(), 1u);
  GameObject* built = popups->Child(0);
  EXPECT_EQ(built->name(), "UI_TestPopupC");
  EXPECT_FALSE(built->activeSelf());
  // Found by its full name, placed on the layer its template chose.
  ASSERT_EQ(ui().GetLayerParent(UILayer::MainLayer)->ChildCount(), 1u);
  EXPECT_EQ(ui().GetLayerParent(UILayer::MainLayer)->Child(0)->name(), "UI_TestPage");
  // Built in advance is not yet built for opening.
  EXPECT_EQ(ui().GetWindow<UI_TestPopupC>(), nullptr);
  // No OnInit and no OnCreated so far: both wait for the first opening.
  EXPECT_TRUE(Journal().empty());

  auto* c = ui().OpenWindow<UI_TestPopupC>();
  ASSERT_NE(c, nullptr);
  // The opening takes over the prepared object instead of building a second one beside it.
  EXPECT_EQ(&c->gameObject(), built);
  EXPECT_EQ(JournalOf("UI_TestPopupC"), (std::vector<std::string>{"OnInit", "OnCreated", "OnOpen()"}));
}

TEST_F(UIManagerTest, PagesOnOneLayerCoverEachOtherAndTheDumpListsWhatShows) {
  InitWindows();
  auto* page = ui().OpenWindow<UI_TestPage>();
  auto* pageB = ui().OpenWindow<UI_TestPageB>();  // MainLayer by its class; its template has no component
  ASSERT_NE(pageB, nullptr);
  EXPECT_EQ(pageB->gameObject().parent(), ui().GetLayerParent(UILayer::MainLayer));
  EXPECT_FALSE(Active(page));

  ui().OpenWindow<UI_TestPopupC>();
  // C is showing, so A goes into the queue; the next checks keep queued and active windows apart.
  ui().OpenWindow<UI_TestPopupA>(nullptr, {}, true);
  EXPECT_EQ(ui().ActiveWindows(UILayer::MainLayer), (std::vector<std::string>{"UI_TestPageB"}));
  EXPECT_EQ(ui().ActiveWindows(UILayer::PopupLayer), (std::vector<std::string>{"UI_TestPopupC"}));
  EXPECT_EQ(ui().QueuedWindows(), (std::vector<std::string>{"UI_TestPopupA"}));
  EXPECT_TRUE(ui().IsLayerShowing(UILayer::PopupLayer));
  // An unused layer reads as not showing, although its parent object exists since InitWindows.
  EXPECT_FALSE(ui().IsLayerShowing(UILayer::DefaultLayer));

  pageB->CloseNow();
  // Closing the upper page uncovers the one below within the same call; no Settle is needed with
  // CloseNow.
  EXPECT_TRUE(Active(page));
  EXPECT_EQ(JournalOf("UI_TestPage").back(), "OnResume");
  EXPECT_EQ(JournalOf("UI_TestPageB").back(), "OnClose");
  EXPECT_EQ(ui().ActiveWindows(UILayer::MainLayer), (std::vector<std::string>{"UI_TestPage"}));
  // Closing a page leaves the popup queue alone.
  EXPECT_EQ(ui().QueuedWindows(), (std::vector<std::string>{"UI_TestPopupA"}));
}

}  // namespace
