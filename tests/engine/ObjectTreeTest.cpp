/*
 * Exercises a scene's tree of objects: lookup by path, the order of lifecycle calls, deferred
 * destruction, the per-frame lists, and the geometry that transforms take from their parents. The
 * lifecycle tests build objects, run whole frames and compare the exact order of entries that
 * behaviours wrote into a shared journal, which is cleared between phases so that a comparison
 * covers just the last step. The geometry tests read a value, change something that it depends on
 * and read again, comparing with helpers that work the value out from its parts. The first read
 * matters: without it no kept value exists that could turn out stale after the change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Records every lifecycle call in one shared journal.
struct LifecycleProbe : Behaviour {
  LifecycleProbe(std::vector<std::string>* j, std::string t) : journal(j), tag(std::move(t)) {}
  // Not owned. Probes on different objects write to the same vector, so the order between them can
  // be compared as well as the order within one.
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  std::string_view TypeName() const override { return "Probe"; }
  void Log(const char* what) { journal->push_back(tag + ":" + what); }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

class ObjectTreeTest : public testing::EngineTest {
 protected:
  // The journal pointer and the tag go through AddComponent to the probe's constructor, so both
  // are set before Awake runs inside that call and logs.
  LifecycleProbe& AddProbe(GameObject& go, std::string tag) {
    return go.AddComponent<LifecycleProbe>(&journal, std::move(tag));
  }
  std::vector<std::string> journal;
};

// A path given to an object starts at its children and leaves out its own name, while a path given
// to the scene starts with the root's name. Path() returns the scene form, so its result can be
// passed back to the scene's Find.
TEST_F(ObjectTreeTest, FindByPathWalksChildNames) {
  GameObject& root = scene().CreateObject("Canvas");
  GameObject& top = root.AddChild("Top");
  GameObject& gold = top.AddChild("Panel").AddChild("Gold");
  EXPECT_EQ(root.Find("Top/Panel/Gold"), &gold);
  EXPECT_EQ(scene().Find("Canvas/Top/Panel/Gold"), &gold);
  EXPECT_EQ(root.Find("Top/Missing"), nullptr);
  EXPECT_EQ(gold.Path(), "Canvas/Top/Panel/Gold");
}

TEST_F(ObjectTreeTest, LifecycleRunsInEngineOrder) {
  GameObject& go = scene().CreateObject("A");
  AddProbe(go, "a");
  // Awake and OnEnable have run by the time AddComponent returns, before any frame. Start waits
  // for the first frame and comes once, so two frames add one Start and two Updates.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
}

TEST_F(ObjectTreeTest, DeactivationDisablesTheSubtreeAndReactivationDoesNotAwakeAgain) {
  GameObject& parent = scene().CreateObject("P");
  GameObject& child = parent.AddChild("C");
  AddProbe(child, "c");
  // Drops the Awake and OnEnable from adding the probe, so a second Awake on reactivation would
  // show up below.
  journal.clear();
  parent.SetActive(false);
  // The child's own flag stays set while its parent is off: activeInHierarchy also depends on what
  // is above, activeSelf does not. That is why switching the parent back on is enough to enable
  // the child again.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));
  Frames(1);  // no Update while inactive
  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(ObjectTreeTest, AwakeWaitsUntilTheObjectIsFirstActive) {
  GameObject& go = scene().CreateObject("Hidden");
  // The object has to be inactive before the probe is added, because adding to an active one runs
  // Awake at once.
  go.SetActive(false);
  AddProbe(go, "h");
  EXPECT_TRUE(journal.empty());
  go.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
}

TEST_F(ObjectTreeTest, DestructionIsDeferredAndWeakHandlesReadGoneAfterwards) {
  GameObject& go = scene().CreateObject("Doomed");
  GameObject& child = go.AddChild("Child");
  // The probe sits on the child, so the test also shows that destroying an object takes its
  // subtree along. It has not seen a frame yet, which is why its Start still appears in the frame
  // that ends with its destruction.
  LifecycleProbe& probe = AddProbe(child, "d");
  Weak<GameObject> handle(&go);
  Weak<LifecycleProbe> probeHandle(&probe);
  journal.clear();

  Destroy(&go);
  EXPECT_TRUE(handle.IsAlive()) << "destruction waits for the end of the frame";
  EXPECT_TRUE(journal.empty());
  Frames(1);
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_FALSE(probeHandle.IsAlive());
  // It still updates in the frame it was destroyed in, then goes at the end.
  EXPECT_EQ(journal, (std::vector<std::string>{"d:Start", "d:Update", "d:OnDisable", "d:OnDestroy"}));
  EXPECT_EQ(scene().Find("Doomed"), nullptr);
}

TEST_F(ObjectTreeTest, LiveCountFollowsCreationAndDeferredDestruction) {
  const size_t before = Object::LiveCount();
  GameObject& go = scene().CreateObject("Counted");
  go.AddChild("Child");
  AddProbe(go, "c");
  // Each object carries its transform; the probe is one more.
  const size_t during = Object::LiveCount();
  // A lower bound: two objects and one probe make 3, and whatever their transforms add comes on
  // top. The exact check is the last one, where the count must return to where it began.
  EXPECT_GE(during, before + 3);
  Destroy(&go);
  EXPECT_EQ(Object::LiveCount(), during) << "nothing goes before the end of the frame";
  Frames(1);
  EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(ObjectTreeTest, DelayedDestroyCountsGameSeconds) {
  GameObject& go = scene().CreateObject("Later");
  Weak<GameObject> handle(&go);
  Destroy(&go, 0.5f);
  // The two counts bracket the delay without testing its exact frame, where summed float steps
  // could round either way. At a step of 1/60 s, 29 frames make 0.483 s, short of 0.5, and 31 make
  // 0.517 s, past it.
  Frames(29);
  EXPECT_TRUE(handle.IsAlive());
  Frames(2);
  EXPECT_FALSE(handle.IsAlive());
}

TEST_F(ObjectTreeTest, BehaviourAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Behaviour {
    std::vector<std::string>* journal;
    bool spawned = false;
    std::string_view TypeName() const override { return "Spawner"; }
    void Update() override {
      // One probe is enough: without the flag each frame would add another, and their entries
      // would mix with those of the first.
      if (spawned) return;
      spawned = true;
      gameObject().AddComponent<LifecycleProbe>(journal, "late");
    }
  };
  GameObject& go = scene().CreateObject("S");
  go.AddComponent<Spawner>().journal = &journal;
  Frames(1);
  // Added in the middle of the Update pass, the probe gets Awake and OnEnable at once but neither
  // Start nor Update in that frame, although its place comes after the spawner's.
  EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
  Frames(1);
  EXPECT_EQ(journal.back(), "late:Update");
}

TEST_F(ObjectTreeTest, ExecutionOrderPutsLowerOrdersFirst) {
  struct Early : LifecycleProbe {
    using LifecycleProbe::LifecycleProbe;
    int ExecutionOrder() const override { return -100; }
  };
  GameObject& go = scene().CreateObject("X");
  AddProbe(go, "normal");
  // Added second on purpose: if the order of adding decided, "normal" would update first. Its
  // order of -100 is what puts it ahead.
  go.AddComponent<Early>(&journal, "early");
  // The second frame is needed because a Start is logged right before the first Update of the same
  // behaviour, so after one frame the last but one entry would be a Start.
  Frames(2);
  EXPECT_EQ(journal.back(), "normal:Update");
  EXPECT_EQ(journal[journal.size() - 2], "early:Update");
}

TEST_F(ObjectTreeTest, SetParentKeepsWorldPositionWhenAsked) {
  GameObject& a = scene().CreateObject("A");
  a.transform().SetLocalPosition({100, 50});
  GameObject& b = scene().CreateObject("B");
  b.transform().SetLocalPosition({-20, 10});
  b.transform().SetLocalScale({2, 2, 1});
  a.SetParent(&b, true);
  EXPECT_EQ(a.parent(), &b);
  EXPECT_NEAR(a.transform().position().x, 100, 1e-3);
  EXPECT_NEAR(a.transform().position().y, 50, 1e-3);
  // The new local x undoes B's shift and then its scale: (100 + 20) / 2 = 60. The world position
  // checked above stays at (100, 50).
  EXPECT_NEAR(a.transform().localPosition().x, 60, 1e-3);
}

// The world placement is kept between reads; what is read must be what a
// walk from the root down gives at that moment, whatever changed above.
Affine2 WalkedWorld(const RectTransform& t) {
  // The parent's matrix stands on the left, so a point goes through the local matrix first and
  // then through each one above it. The recursion ends at a root, whose local matrix is its world
  // matrix.
  return t.parent() ? WalkedWorld(*t.parent()) * t.LocalMatrix() : t.LocalMatrix();
}
// Multiplies the scales axis by axis up to the root and leaves rotation out, so a turned parent
// does not change the result.
Vec3 WalkedScale(const RectTransform& t) {
  const Vec3 s = t.localScale();
  if (!t.parent()) return s;
  const Vec3 above = WalkedScale(*t.parent());
  return {s.x * above.x, s.y * above.y, s.z * above.z};
}
// Depth is a plain sum of local z values: neither the scale nor the rotation of a parent touches
// it, so a parent scaled by 2 along z does not double its child's depth.
float WalkedZ(const RectTransform& t) {
  return t.parent() ? t.localPosition().z + WalkedZ(*t.parent()) : t.localPosition().z;
}
// Compares floats exactly, not within a tolerance, so the kept placement has to come from the same
// operations in the same order as the walk. Combining the matrices in another grouping could
// differ in the last bits and fail here. The kept value is read before the walk, so the walk
// cannot help to refresh it.
void ExpectWorldAsWalked(const RectTransform& t) {
  const Affine2 kept = t.LocalToWorld();
  const Affine2 walked = WalkedWorld(t);
  EXPECT_EQ(kept.a, walked.a);
  EXPECT_EQ(kept.b, walked.b);
  EXPECT_EQ(kept.c, walked.c);
  EXPECT_EQ(kept.d, walked.d);
  EXPECT_EQ(kept.tx, walked.tx);
  EXPECT_EQ(kept.ty, walked.ty);
  EXPECT_EQ(t.position(), (Vec3{walked.tx, walked.ty, WalkedZ(t)}));
  EXPECT_EQ(t.lossyScale(), WalkedScale(t));
}

TEST_F(ObjectTreeTest, KeptWorldPlacementFollowsEveryChangeAbove) {
  struct Change {
    const char* name;
    void (*apply)(RectTransform& grandparent, RectTransform& parent);
  };
  // The changes pile up on the same three objects and nothing is undone between them, so an entry
  // acts on the state left by those before it. Moving or removing one changes what the later ones
  // start from.
  const Change changes[] = {
      {"grandparent moves", [](RectTransform& g, RectTransform&) { g.SetAnchoredPosition({33.3f, -7.1f}); }},
      {"grandparent turns", [](RectTransform& g, RectTransform&) { g.SetLocalEulerAngles({0, 0, 30}); }},
      {"grandparent scales", [](RectTransform& g, RectTransform&) { g.SetLocalScale({1.7f, 0.3f, 2}); }},
      {"grandparent grows (the parent is stretched)",
       [](RectTransform& g, RectTransform&) { g.SetSizeDelta({640, 480}); }},
      {"grandparent's pivot", [](RectTransform& g, RectTransform&) { g.SetPivot({0, 1}); }},
      {"parent moved in world space", [](RectTransform&, RectTransform& p) { p.SetPosition({-12.5f, 40.25f, 3}); }},
      {"parent's local position", [](RectTransform&, RectTransform& p) { p.SetLocalPosition({5, 6, -1}); }},
      {"parent's anchors", [](RectTransform&, RectTransform& p) { p.SetAnchors({0.25f, 0}, {0.75f, 0.5f}); }},
      {"parent's offsets", [](RectTransform&, RectTransform& p) { p.SetOffsetMin({10, 20}); }},
  };
  GameObject& grandparent = scene().CreateObject("Canvas");
  grandparent.transform().SetSizeDelta({1080, 1920});
  GameObject& parent = grandparent.AddChild("Panel");
  parent.transform().StretchToParent();
  GameObject& child = parent.AddChild("Icon");
  // Pinned to the parent's top right corner, so the child moves when the parent's rect changes
  // size. At the start that corner is at (540, 960) and the offset of (-50, -25) puts the child at
  // (490, 935).
  child.transform().SetAnchors({1, 1}, {1, 1});
  child.transform().SetAnchoredPosition({-50, -25});
  child.transform().SetLocalEulerAngles({0, 0, -15});
  child.transform().SetLocalScale({0.9f, 1.1f, 1});
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    ExpectWorldAsWalked(child.transform());  // read, so the kept placement is filled
    const Vec3 before = child.transform().position();
    change.apply(grandparent.transform(), parent.transform());
    ExpectWorldAsWalked(child.transform());
    // Guards the test itself: a change that left the child where it was would pass the comparison
    // even with a stale value.
    EXPECT_NE(child.transform().position(), before) << "the child moved with what is above it";
  }

  // A plain case worked out by hand: a parent at (100, 0) turned a quarter
  // to the left puts a child 10 units along its x axis at (100, 10).
  GameObject& pivot = scene().CreateObject("Pivot");
  GameObject& arm = pivot.AddChild("Arm");
  arm.transform().SetAnchoredPosition({10, 0});
  // This read fills the kept placement while the parent is still at the origin, so the three
  // changes that follow have something to make stale.
  EXPECT_NEAR(arm.transform().position().x, 10, 1e-4);
  pivot.transform().SetAnchoredPosition({100, 0});
  pivot.transform().SetLocalEulerAngles({0, 0, 90});
  // With the scale added, the distance doubles before the turn: (10, 0) becomes (20, 0), the
  // quarter turn makes it (0, 20), and the shift ends at (100, 20).
  pivot.transform().SetLocalScale({2, 2, 1});
  EXPECT_NEAR(arm.transform().position().x, 100, 1e-4);
  EXPECT_NEAR(arm.transform().position().y, 20, 1e-4);
  EXPECT_EQ(arm.transform().lossyScale(), (Vec3{2, 2, 1}));
}

TEST_F(ObjectTreeTest, KeptWorldPlacementFollowsAReparenting) {
  GameObject& left = scene().CreateObject("Left");
  left.transform().SetAnchoredPosition({-300, 0});
  left.transform().SetLocalScale({2, 2, 1});
  GameObject& right = scene().CreateObject("Right");
  right.transform().SetAnchoredPosition({300, 100});
  right.transform().SetLocalEulerAngles({0, 0, 45});
  GameObject& coin = left.AddChild("Coin");
  GameObject& shine = coin.AddChild("Shine");
  shine.transform().SetAnchoredPosition({4, 0});
  coin.transform().SetAnchoredPosition({10, 0});
  // Left's scale stretches the coin's offset: -300 + 2 * 10 = -280. The grandchild is read next,
  // so its placement is filled too and must follow when the coin changes parents.
  EXPECT_EQ(coin.transform().position(), (Vec3{-280, 0, 0}));
  ExpectWorldAsWalked(shine.transform());

  // Local values kept: the coin now sits 10 units along Right's turned axis.
  coin.SetParent(&right);
  ExpectWorldAsWalked(coin.transform());
  ExpectWorldAsWalked(shine.transform());
  // Right is turned by 45 degrees, so 10 units along its axis add 10 * 0.7071 to x, giving about
  // 307.07. The scale falls back to 1 because Left's factor of 2 no longer applies.
  EXPECT_NEAR(coin.transform().position().x, 300 + 10 * std::sqrt(0.5f), 1e-3);
  EXPECT_EQ(coin.transform().lossyScale(), (Vec3{1, 1, 1}));

  // World position kept through a move back; then only the new parent's moves count.
  const Vec3 there = coin.transform().position();
  // Keeping the world position means new local values: under Left, x becomes about (307.07 + 300)
  // / 2 = 303.5. Next Right moves, which must no longer reach the coin, and then Left moves by
  // 100, which must reach it in full.
  coin.SetParent(&left, true);
  EXPECT_NEAR(coin.transform().position().x, there.x, 1e-3);
  EXPECT_NEAR(coin.transform().position().y, there.y, 1e-3);
  right.transform().SetAnchoredPosition({0, 0});
  EXPECT_NEAR(coin.transform().position().x, there.x, 1e-3);
  left.transform().SetAnchoredPosition({-200, 0});
  EXPECT_NEAR(coin.transform().position().x, there.x + 100, 1e-3);
  ExpectWorldAsWalked(shine.transform());

  // To the scene's roots: its world placement is its own.
  coin.SetParent(nullptr);
  EXPECT_EQ(coin.transform().position(), coin.transform().localPosition());
  ExpectWorldAsWalked(shine.transform());
  // Adopted from a detached tree.
  auto loose = std::make_unique<GameObject>("Loose");
  loose->transform().SetAnchoredPosition({1, 2});
  GameObject& star = loose->AddChild("Star");
  star.transform().SetAnchoredPosition({1, 1});
  // Read while the tree is still outside any scene, so a placement worked out there is already
  // kept when the tree is adopted.
  EXPECT_EQ(star.transform().position(), (Vec3{2, 3, 0}));
  // Ownership passes to Right, but the objects stay at their addresses, so the reference to the
  // star remains valid. Right was moved to the origin earlier; once its turn is undone as well it
  // adds nothing, and the star must read (2, 3) again.
  right.AdoptChild(std::move(loose));
  right.transform().SetLocalEulerAngles({0, 0, 0});
  EXPECT_EQ(star.transform().position(), (Vec3{2, 3, 0}));
  ExpectWorldAsWalked(star.transform());
}

// Where anchoredPosition 0 puts the pivot is kept between reads; it must be
// what the parent's rect, the anchors and the pivot give at that moment.
Vec2 WorkedOutAnchorReference(const RectTransform& t) {
  // The anchors cut a box out of the parent's rect, and the pivot picks a point in that box. In a
  // 1080 by 1920 parent with a centred pivot, anchors (0, 0.5) to (0.5, 1) give a box from (-540,
  // 0) to (0, 960), and a pivot of (0.25, 0.75) lands on (-405, 720). A root has no parent rect,
  // so its reference is zero and its anchored and local positions are the same.
  const RectTransform* p = t.parent();
  if (!p) return {0, 0};
  const Rect pr = p->rect();
  const Vec2 boxMin = pr.Min() + pr.Size() * t.anchorMin();
  const Vec2 boxMax = pr.Min() + pr.Size() * t.anchorMax();
  return boxMin + (boxMax - boxMin) * t.pivot();
}
void ExpectAnchorReferenceAsWorkedOut(const RectTransform& t) {
  EXPECT_EQ(t.localPosition().xy(), WorkedOutAnchorReference(t) + t.anchoredPosition());
}

TEST_F(ObjectTreeTest, KeptAnchorReferenceFollowsEveryChangeThatMovesIt) {
  struct Change {
    const char* name;
    void (*apply)(GameObject& other, RectTransform& grandparent, RectTransform& parent, RectTransform& child);
  };
  // The order carries meaning: the other parent's pivot matters to the child just because the
  // entry before it moved the child there, and the last entry brings the child back from the
  // roots.
  const Change changes[] = {
      {"parent's pivot", [](GameObject&, RectTransform&, RectTransform& p, RectTransform&) { p.SetPivot({0, 1}); }},
      {"parent's size", [](GameObject&, RectTransform&, RectTransform& p, RectTransform&) { p.SetSizeDelta({-100, 40}); }},
      {"parent's size along its anchors",
       [](GameObject&, RectTransform&, RectTransform& p, RectTransform&) { p.SetSize({300, 500}); }},
      {"parent's anchors",
       [](GameObject&, RectTransform&, RectTransform& p, RectTransform&) { p.SetAnchors({0.25f, 0}, {0.75f, 0.5f}); }},
      {"parent's offsets", [](GameObject&, RectTransform&, RectTransform& p, RectTransform&) { p.SetOffsetMax({-30, -60}); }},
      {"parent stretched again", [](GameObject&, RectTransform&, RectTransform& p, RectTransform&) { p.StretchToParent(); }},
      {"grandparent grows (the parent is stretched)",
       [](GameObject&, RectTransform& g, RectTransform&, RectTransform&) { g.SetSizeDelta({640, 480}); }},
      {"grandparent's pivot", [](GameObject&, RectTransform& g, RectTransform&, RectTransform&) { g.SetPivot({1, 0}); }},
      {"child's anchors",
       [](GameObject&, RectTransform&, RectTransform&, RectTransform& c) { c.SetAnchors({0, 0.5f}, {0.5f, 1}); }},
      {"child's pivot", [](GameObject&, RectTransform&, RectTransform&, RectTransform& c) { c.SetPivot({0.2f, 0.9f}); }},
      {"child's offsets", [](GameObject&, RectTransform&, RectTransform&, RectTransform& c) { c.SetOffsetMin({7, -3}); }},
      {"child under another parent",
       [](GameObject& other, RectTransform&, RectTransform&, RectTransform& c) { c.gameObject().SetParent(&other); }},
      {"the other parent's pivot",
       [](GameObject& other, RectTransform&, RectTransform&, RectTransform&) { other.transform().SetPivot({0.1f, 0.3f}); }},
      {"child to the scene's roots",
       [](GameObject&, RectTransform&, RectTransform&, RectTransform& c) { c.gameObject().SetParent(nullptr); }},
      {"child back under the parent",
       [](GameObject&, RectTransform&, RectTransform& p, RectTransform& c) { c.gameObject().SetParent(&p.gameObject()); }},
  };
  GameObject& grandparent = scene().CreateObject("Canvas");
  grandparent.transform().SetSizeDelta({1080, 1920});
  GameObject& other = scene().CreateObject("Other");
  other.transform().SetSizeDelta({200, 120});
  GameObject& parent = grandparent.AddChild("Panel");
  parent.transform().StretchToParent();
  GameObject& child = parent.AddChild("Icon");
  child.transform().SetAnchors({1, 1}, {1, 1});
  child.transform().SetPivot({0.25f, 0.75f});
  child.transform().SetAnchoredPosition({-50, -25});
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    ExpectAnchorReferenceAsWorkedOut(child.transform());  // read, so the kept reference is filled
    change.apply(other, grandparent.transform(), parent.transform(), child.transform());
    ExpectAnchorReferenceAsWorkedOut(child.transform());
    // Placing by local position goes through the same kept reference.
    child.transform().SetLocalPosition({12.5f, -8, 0});
    // The setter has to subtract the reference of this moment, so a stale one would show as a
    // wrong anchored position even when the read above was right. It also leaves the child at a
    // known local position for the next change.
    EXPECT_EQ(child.transform().anchoredPosition(), Vec2(12.5f, -8) - WorkedOutAnchorReference(child.transform()));
  }
}

TEST_F(ObjectTreeTest, SetParentRefusesACycle) {
  GameObject& a = scene().CreateObject("A");
  GameObject& b = a.AddChild("B");
  // Created right before the refused call, so the count of one error belongs to that call. Were
  // the cycle accepted, the two objects would be each other's parent and a walk up to the root
  // would not end.
  LogCapture log;
  a.SetParent(&b);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
}

// Anchors and offsets follow the usual interface layout rules.
TEST_F(ObjectTreeTest, RectLayoutFromAnchorsAndPivot) {
  GameObject& root = scene().CreateObject("Canvas");
  root.transform().SetSizeDelta({1080, 1920});
  GameObject& bar = root.AddChild("Bar");
  RectTransform& rt = bar.transform();
  rt.SetAnchors({0, 1}, {1, 1});  // stretched along the top edge
  rt.SetPivot({0.5f, 1});
  rt.SetSizeDelta({-40, 200});
  rt.SetAnchoredPosition({0, -10});
  // The size is the anchors' span of the parent plus the size delta: 1080 * 1 - 40 = 1040 wide,
  // and 1920 * 0 + 200 = 200 high, since both vertical anchors lie on the top edge.
  EXPECT_EQ(rt.rect().Size(), (Vec2{1040, 200}));
  EXPECT_NEAR(rt.position().y, 950, 1e-3);  // top edge at 960, 10 units down
  Vec2 corners[4];
  rt.GetWorldCorners(corners);
  // Corner 0 is the bottom left one. The pivot is on the bar's top edge at 950, so the bar reaches
  // down to 950 - 200 = 750, and half of 1040 lies to the left of the centre. Hence 900 is inside
  // and 700 is below it.
  EXPECT_NEAR(corners[0].x, -520, 1e-3);
  EXPECT_NEAR(corners[0].y, 750, 1e-3);
  EXPECT_TRUE(rt.ContainsWorldPoint({0, 900}));
  EXPECT_FALSE(rt.ContainsWorldPoint({0, 700}));

  // Offsets are distances from the anchors, so zero for both puts the edges on the anchors
  // themselves. The width becomes the parent's full 1080, while the height collapses to 0 because
  // the vertical anchors coincide.
  rt.SetOffsetMin({0, 0});
  rt.SetOffsetMax({0, 0});
  EXPECT_EQ(rt.sizeDelta(), (Vec2{0, 0}));
  EXPECT_EQ(rt.rect().Size(), (Vec2{1080, 0}));
}

// A stretched child sizes with its parent: the remembered sizes follow every
// change that can move them, up the tree and across a reparenting.
TEST_F(ObjectTreeTest, RectSizesFollowParentResizeAndReparenting) {
  GameObject& wide = scene().CreateObject("Wide");
  wide.transform().SetSizeDelta({1000, 400});
  GameObject& narrow = scene().CreateObject("Narrow");
  narrow.transform().SetSizeDelta({200, 100});
  GameObject& panel = wide.AddChild("Panel");
  panel.transform().StretchToParent();
  GameObject& fill = panel.AddChild("Fill");
  fill.transform().SetAnchors({0, 0}, {0.5f, 1});
  fill.transform().SetSizeDelta({0, 0});
  // Half of the panel's width and all of its height: 1000 * 0.5 = 500 by 400. The read also makes
  // the tree remember the sizes, which the resize of the root two levels up must then replace.
  EXPECT_EQ(fill.transform().rect().Size(), (Vec2{500, 400}));

  wide.transform().SetSizeDelta({600, 400});
  EXPECT_EQ(fill.transform().rect().Size(), (Vec2{300, 400}));
  fill.transform().localPosition();  // asks for the parent's size on the way
  wide.transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  wide.transform().SetSizeDelta({800, 400});
  EXPECT_EQ(fill.transform().rect().Size(), (Vec2{400, 400}));

  panel.SetParent(&narrow);
  // The panel takes Narrow's 200 by 100, so the fill gets 100 by 100. Neither of their size deltas
  // changed; the difference comes from the new parent.
  EXPECT_EQ(fill.transform().rect().Size(), (Vec2{100, 100}));
  panel.SetParent(nullptr);  // a root has no parent rect: the stretch adds nothing
  EXPECT_EQ(fill.transform().rect().Size(), (Vec2{0, 0}));
}

// Only behaviours that are active and enabled are walked each frame; the
// place in the frame order is kept across disabling and enabling, and a
// behaviour without per-frame work is still started.
TEST_F(ObjectTreeTest, FrameListsKeepOrderAcrossReenablingAndDropIdleBehaviours) {
  struct Still : Behaviour {
    std::vector<std::string>* journal;
    std::string_view TypeName() const override { return "Still"; }
    void Start() override { journal->push_back("still:Start"); }
  };
  struct LateOnly : Behaviour {
    std::vector<std::string>* journal;
    std::string_view TypeName() const override { return "LateOnly"; }
    void LateUpdate() override { journal->push_back("lateOnly:LateUpdate"); }
  };
  GameObject& go = scene().CreateObject("Row");
  LifecycleProbe& a = AddProbe(go, "a");
  AddProbe(go, "b");
  // The journal pointers of these local types have no initial value. Setting them after
  // AddComponent is early enough because neither type logs in Awake or OnEnable, but it must
  // happen before the first frame.
  go.AddComponent<Still>().journal = &journal;
  go.AddComponent<LateOnly>().journal = &journal;
  Frames(1);
  journal.clear();

  a.SetEnabled(false);
  // A full frame passes while the probe is disabled, so it is really off the list before it is
  // enabled again, and its old place has to be found anew.
  Frames(1);
  a.SetEnabled(true);
  journal.clear();
  Frames(1);
  // Re-enabled, a keeps its place before b instead of going to the end.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "b:Update", "lateOnly:LateUpdate"}));
  // The two probes update; the still one left the list after its first frame.
  EXPECT_EQ(scene().UpdateListSize(), 2u);
  // Only LateOnly overrides LateUpdate, so the probes and the Still one do not stay on this list,
  // just as LateOnly is not counted on the Update list.
  EXPECT_EQ(scene().LateUpdateListSize(), 1u);

  go.SetActive(false);
  Frames(1);
  EXPECT_EQ(scene().UpdateListSize(), 0u);
  EXPECT_EQ(scene().LateUpdateListSize(), 0u);
  go.SetActive(true);
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "b:Update", "lateOnly:LateUpdate"}));
}

// A behaviour disabled or destroyed by one earlier in the same frame is not
// updated afterwards in that frame; one enabled in the frame waits for the next.
// The frame list is checked entry by entry only after something that can
// take a behaviour off it: each such change, made by a behaviour earlier in
// the pass, must reach one later in the same pass.
TEST_F(ObjectTreeTest, EveryWayOffTheFrameListCountsLaterInTheSamePass) {
  struct Case {
    const char* name;
    void (*change)(LifecycleProbe& victim);
    // Whole journals for the frame of the change and the one after it. No case has a victim:Update
    // in the first, even where the victim is enabled again by the end of the change.
    std::vector<std::string> thisFrame;
    std::vector<std::string> nextFrame;
  };
  const Case cases[] = {
      {"disabled", [](LifecycleProbe& v) { v.SetEnabled(false); }, {"victim:OnDisable"}, {}},
      {"its object deactivated", [](LifecycleProbe& v) { v.gameObject().SetActive(false); }, {"victim:OnDisable"}, {}},
      {"destroyed", [](LifecycleProbe& v) { Destroy(&v); }, {"victim:OnDisable", "victim:OnDestroy"}, {}},
      {"disabled and enabled again (listed afresh for the next frame)",
       [](LifecycleProbe& v) {
         v.SetEnabled(false);
         v.SetEnabled(true);
       },
       {"victim:OnDisable", "victim:OnEnable"},
       {"victim:Update"}},
  };
  struct Changer : Behaviour {
    std::function<void()> change;
    std::string_view TypeName() const override { return "Changer"; }
    void Update() override {
      // Taking the change out before calling it makes it run once. A second run would use a
      // reference to the victim, which no longer exists after the destroying case.
      if (auto c = std::exchange(change, nullptr)) c();
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& go = scene().CreateObject(c.name);
    // Added before the victim, so it comes first in the pass and its change is made while the
    // victim's turn is still ahead.
    Changer& changer = go.AddComponent<Changer>();
    LifecycleProbe& victim = AddProbe(go, "victim");
    Frames(2);  // both on the list, started, the list swept
    journal.clear();
    changer.change = [&victim, change = c.change] { change(victim); };
    Frames(1);
    EXPECT_EQ(journal, c.thisFrame);
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, c.nextFrame);
    // Clears the case away completely, with a frame for the deferred destruction, so no behaviour
    // of it is left on the lists or writes to the journal during the next one.
    Destroy(&go);
    Frames(1);
    journal.clear();
  }
}

// A behaviour that idles leaves the Update list; woken, it gets every Update
// it would have had by staying: this pass's when the pass has not reached
// its place yet, else the next one's, never two in one frame.
struct Sleeper : Behaviour {
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  bool idle = false;  // what the next Update finds: nothing to do
  std::string_view TypeName() const override { return "Sleeper"; }
  // The idle check comes before the log entry, so the Update in which the sleeper leaves the list
  // writes nothing. LateUpdate is not affected by idling and keeps logging.
  void Update() override {
    if (idle) {
      SetUpdateIdle(true);
      return;
    }
    journal->push_back(tag + ":Update");
  }
  void LateUpdate() override { journal->push_back(tag + ":LateUpdate"); }
  void Wake() {
    // Both steps are needed: back on the list with the flag still set, the next Update would send
    // it straight to idle again.
    idle = false;
    SetUpdateIdle(false);
  }
};
struct Waker : Behaviour {
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  Sleeper* wake = nullptr;
  std::string_view TypeName() const override { return "Waker"; }
  void Update() override {
    journal->push_back(tag + ":Update");
    // Logs its own Update before waking, so the journal shows on which side of the sleeper's turn
    // the wake came. The exchange makes it a single wake; otherwise the sleeper could not idle
    // again for the next case.
    if (Sleeper* s = std::exchange(wake, nullptr)) s->Wake();
  }
};

TEST_F(ObjectTreeTest, AnIdleBehaviourWokenGetsTheUpdatesItWouldHaveHad) {
  GameObject& go = scene().CreateObject("Idle");
  Waker& before = go.AddComponent<Waker>();
  Sleeper& sleeper = go.AddComponent<Sleeper>();
  Waker& after = go.AddComponent<Waker>();
  // The order of adding, not this loop, gives the places in the pass: one waker ahead of the
  // sleeper and one behind it. The journals must be set before the first frame, as both types
  // start with a null pointer and log without checking it.
  for (auto [w, tag] : {std::pair{&before, "before"}, std::pair{&after, "after"}}) {
    w->journal = &journal;
    w->tag = tag;
  }
  sleeper.journal = &journal;
  sleeper.tag = "sleeper";
  Frames(1);
  const size_t listed = scene().UpdateListSize();
  sleeper.idle = true;
  Frames(2);  // its next Update finds nothing to do: it leaves the list
  EXPECT_EQ(scene().UpdateListSize(), listed - 1);
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"before:Update", "after:Update", "sleeper:LateUpdate"}))
      << "off the Update list, still on the LateUpdate one";

  struct Case {
    const char* name;
    Waker* by;  // null: woken between frames
    std::vector<std::string> frame;
  };
  // Waking differs from enabling: a behaviour enabled during the pass waits for the next frame,
  // but a woken one whose place is still ahead updates in this very pass. In the last case its
  // place has gone by, so just its LateUpdate appears.
  const Case cases[] = {
      {"between frames", nullptr,
       {"before:Update", "sleeper:Update", "after:Update", "sleeper:LateUpdate"}},
      {"by one ahead of it in the pass", &before,
       {"before:Update", "sleeper:Update", "after:Update", "sleeper:LateUpdate"}},
      {"by one after it in the pass (its turn has gone)", &after,
       {"before:Update", "after:Update", "sleeper:LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With a waker this only sets up the wake, which then happens inside the next frame's pass.
    // Without one the sleeper is woken here, before the frame begins.
    if (c.by)
      c.by->wake = &sleeper;
    else
      sleeper.Wake();
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, c.frame);
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"before:Update", "sleeper:Update", "after:Update",
                                                 "sleeper:LateUpdate"}))
        << "back in its place, once a frame";
    sleeper.idle = true;
    Frames(2);
    EXPECT_EQ(scene().UpdateListSize(), listed - 1);
  }

  // Woken while disabled: enabling it lists it as usual.
  sleeper.SetEnabled(false);
  // The sleeper is both idle and disabled here. Waking lifts the idling but must not list a
  // disabled behaviour; enabling it later does that. The final count equal to the first one shows
  // that it is listed once, not twice.
  sleeper.Wake();
  Frames(1);
  sleeper.SetEnabled(true);
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"before:Update", "sleeper:Update", "after:Update",
                                               "sleeper:LateUpdate"}));
  EXPECT_EQ(scene().UpdateListSize(), listed);
}

TEST_F(ObjectTreeTest, ChangesDuringTheUpdatePassTakeEffectAsExpected) {
  struct Switcher : Behaviour {
    Behaviour* disable = nullptr;
    GameObject* destroy = nullptr;
    Behaviour* enable = nullptr;
    std::string_view TypeName() const override { return "Switcher"; }
    void Update() override {
      if (disable) disable->SetEnabled(false);
      if (destroy) Destroy(destroy);
      if (enable) enable->SetEnabled(true);
      // Each request is dropped once carried out, so it acts in a single frame. The object to
      // destroy is gone by the next one, and its pointer must not be used again.
      disable = nullptr;
      destroy = nullptr;
      enable = nullptr;
    }
  };
  GameObject& go = scene().CreateObject("Pass");
  Switcher& switcher = go.AddComponent<Switcher>();
  LifecycleProbe& disabled = AddProbe(go, "disabled");
  GameObject& doomed = scene().CreateObject("Doomed");
  AddProbe(doomed, "doomed");
  LifecycleProbe& waiting = AddProbe(go, "waiting");
  // Disabled before any frame has run, so it has had Awake and OnEnable but no Start. That Start
  // is still owed when it is enabled later.
  waiting.SetEnabled(false);
  Frames(1);
  journal.clear();

  switcher.disable = &disabled;
  switcher.enable = &waiting;
  Frames(1);
  // The disabled probe loses its turn in the pass that is running, while the newly enabled one
  // gets neither Start nor Update until the next frame, although its place comes after the
  // switcher's.
  EXPECT_EQ(journal, (std::vector<std::string>{"disabled:OnDisable", "waiting:OnEnable", "doomed:Update"}));
  journal.clear();
  switcher.destroy = &doomed;
  Frames(1);
  // Destruction waits for the end of the frame, so the doomed one still updates once.
  EXPECT_EQ(journal, (std::vector<std::string>{"doomed:Update", "waiting:Start", "waiting:Update",
                                               "doomed:OnDisable", "doomed:OnDestroy"}));
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"waiting:Update"}));
}

}  // namespace
}  // namespace engine
