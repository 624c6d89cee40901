/*
 * Builds windows from their templates, places each under the parent of its layer and keeps a stack
 * of openings per layer. Init creates the layer parents and has to come first, since a window that
 * finds no parent is discarded. An opening goes through FindOrBuild, then either joins the popup
 * queue or covers the top of its stack. A close takes the top opening off and then hands on: the
 * window below resumes, or, once the popup stack is empty, the next queued popup opens. Windows
 * closed without being destroyed stay registered and are used again.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "core/Log.h"
#include "data/EEDataManager.h"
#include "data/PreUIConfigRecords.h"
#include "engine/app/Engine.h"
#include "engine/assets/Template.h"
#include "engine/device/DeviceProfile.h"
#include "ui/PopupAnimation.h"
#include "ui/SpriteLoader.h"

namespace {

constexpr float kReferenceHeight = 1920.f;

void LayerHasNoParent() { Log::Error("将UICanvas脚本挂载到Canvas下"); }

bool IsActive(const UIView& window) { return window.gameObject().activeSelf(); }

}  // namespace

// ---------------------------------------------------------------- set-up

void UIManager::SetPageReporter(std::function<void(const std::string&)> showPage,
                                std::function<void(const std::string&)> closePage) {
  mShowPage = std::move(showPage);
  mClosePage = std::move(closePage);
}

void UIManager::Init(engine::GameObject& root) {
  mUiCanvas = &root;

  // The layer parents leave the notch strip at the top free: stretched from
  // n / H of the height to the top, then moved down by half the strip.
  const float notch = mNotchHeight ? static_cast<float>(mNotchHeight()) : 0.f;
  // A notch of 120 on a screen 2400 high gives a share of 0.05 and a move of 120 * 1920 / 2400 *
  // 0.5 = 48 units. With no engine running the height is 0, and both results stay 0 instead of
  // dividing by it.
  const float screenHeight =
      engine::Engine::HasCurrent() ? static_cast<float>(engine::Engine::Current().device().screenHeight()) : 0.f;
  const float notchShare = screenHeight > 0 ? notch / screenHeight : 0.f;
  const float moveDown = screenHeight > 0 ? notch * kReferenceHeight / screenHeight * 0.5f : 0.f;

  for (UILayer layer : kAllUILayers) {
    engine::GameObject& parent = root.AddChild(LayerParentName(layer));
    engine::RectTransform& t = parent.transform();
    t.SetLocalScale({1, 1, 1});
    t.SetAnchors({0, notchShare}, {1, 1});
    t.SetSizeDelta({0, 0});
    t.SetAnchoredPosition({0, -moveDown});
    mLayerParents[layer] = &parent;
  }
  // Comes last because a preloaded window is placed under one of the parents registered above.
  PreloadWindows();
}

void UIManager::PreloadWindows() {
  if (mPreUIConfigRows) PreloadWindows(mPreUIConfigRows());
}

void UIManager::PreloadWindows(const std::vector<const PreUIConfig_Record*>& rows) {
  for (const PreUIConfig_Record* row : rows) {
    if (!row) continue;
    const WindowRegistry::Entry* found = WindowRegistry::Instance().Find(row->Name());
    if (!found) {
      Log::Error("未找到类型：" + row->Name());
      continue;
    }
    WindowRegistry::Entry entry = *found;
    const std::string className = entry.name;
    SpriteLoader::LoadAssetAsync<engine::Template>(
        className, [className, entry](std::shared_ptr<const engine::Template> source) {
          UIManager::Instance().OnPreloaded(className, entry, std::move(source));
        });
  }
}

void UIManager::OnPreloaded(const std::string& className, const WindowRegistry::Entry& entry,
                            std::shared_ptr<const engine::Template> source) {
  std::unique_ptr<engine::GameObject> tree = source ? SpriteLoader::BuildTemplate(*source) : nullptr;
  if (!tree) {
    Log::Error("未找到预设：" + className);
    return;
  }
  UIView* window = TakeOrAddWindow(*tree, entry);
  if (!window) return;
  // The window is kept inactive and without its OnInit, which FindOrBuild calls at the first
  // opening.
  if (PlaceOnLayer(std::move(tree), *window, className)) mPreUiViewDic[className] = window;
}

// ---------------------------------------------------------------- opening

std::string UIManager::KeyOf(const std::string& className) {
  // Windows are keyed by the name in their registry entry; an unknown name stays as it is, so that
  // FindOrBuild can report it.
  const WindowRegistry::Entry* entry = WindowRegistry::Instance().Find(className);
  return entry ? entry->name : className;
}

UIView* UIManager::OpenWindow(const std::string& className, UIMessagePtr message, std::function<void()> onShown,
                              bool queue) {
  ResetIdleTouch();
  const std::string key = KeyOf(className);
  // Built even if the request will only be queued, since the layer and the single rule are read
  // from the window itself.
  UIView* window = FindOrBuild(key);
  if (!window) return nullptr;
  const UILayer layer = window->Layer();

  // A single window is refused while it is on top or waiting in the queue; covered further down
  // its stack, it may be opened again.
  if (window->IsSingle() && (Top(layer) == window || IsQueued(key))) return nullptr;

  // Counted as a page show even when the request only joins the queue.
  ReportShow(key);

  // A popup waits behind one that is active and behind earlier requests.
  if (queue && layer == UILayer::PopupLayer && (!mDelayUIs.empty() || AnyPopupActive())) {
    mDelayUIs.push_back({key, std::move(onShown), std::move(message)});
    return nullptr;
  }

  Stack& stack = LiveStack(layer);
  if (!stack.empty()) stack.back().window->gameObject().SetActive(false);  // covered; stays in the stack
  // The message is kept with the opening, since ReopenBelow hands it to OnOpen again.
  stack.push_back({window, message});
  window->gameObject().SetActive(true);
  window->OnOpen(message);
  window->PlayShow([onShown = std::move(onShown)] {
    if (onShown) onShown();
  });
  return window;
}

// Looks among the registered windows, then the preloaded ones, and loads the template on the spot
// only when neither has a live window. Handles of destroyed windows are dropped on the way.
UIView* UIManager::FindOrBuild(const std::string& className) {
  if (auto it = mUiViewDic.find(className); it != mUiViewDic.end()) {
    if (UIView* window = it->second.Get()) return window;
    mUiViewDic.erase(it);
  }

  if (auto it = mPreUiViewDic.find(className); it != mPreUiViewDic.end()) {
    UIView* window = it->second.Get();
    mPreUiViewDic.erase(it);
    if (window) {
      window->OnInit();
      window->OnCreated();
      window->gameObject().SetActive(false);
      mUiViewDic[className] = window;
      return window;
    }
  }

  const WindowRegistry::Entry* entry = WindowRegistry::Instance().Find(className);
  if (!entry) {
    Log::Error("未找到类型：" + className);
    return nullptr;
  }
  auto source = SpriteLoader::LoadAsset<engine::Template>(className);
  std::unique_ptr<engine::GameObject> tree = source ? SpriteLoader::BuildTemplate(*source) : nullptr;
  if (!tree) {
    Log::Error("加载失败" + className);
    return nullptr;
  }
  UIView* window = TakeOrAddWindow(*tree, *entry);
  if (!window) return nullptr;
  window->OnInit();
  window->OnCreated();
  // PlaceOnLayer owns the tree, so when it fails the window is destroyed with it and must not be
  // registered.
  if (!PlaceOnLayer(std::move(tree), *window, className)) return nullptr;
  mUiViewDic[className] = window;
  return window;
}

UIView* UIManager::TakeOrAddWindow(engine::GameObject& root, const WindowRegistry::Entry& entry) {
  // The type must match exactly: a component of a class derived from the entry's is passed over,
  // as is one about to be destroyed.
  for (const auto& component : root.Components())
    if (auto* window = dynamic_cast<UIView*>(component.get());
        window && !window->IsDestroyPending() && std::type_index(typeid(*window)) == entry.type)
      return window;
  std::unique_ptr<UIView> created = entry.create ? entry.create() : nullptr;
  if (!created) return nullptr;
  return static_cast<UIView*>(&root.AddComponent(std::move(created)));
}

UIView* UIManager::PlaceOnLayer(std::unique_ptr<engine::GameObject> tree, UIView& window,
                                const std::string& className) {
  engine::GameObject* parent = GetLayerParent(window.Layer());
  if (!parent) {
    LayerHasNoParent();
    return nullptr;
  }
  // Inactive before it joins the scene, so nothing in it wakes until it opens.
  tree->SetActive(false);
  // Close reads this name back from the object and compares it with queued requests, so it must
  // stay the window's key.
  tree->SetName(className);
  engine::RectTransform& t = tree->transform();
  t.SetLocalScale({1, 1, 1});
  t.SetAnchoredPosition({0, 0});
  t.SetOffsetMin({0, 0});
  t.SetOffsetMax({0, 0});
  parent->AdoptChild(std::move(tree));
  return &window;
}

bool UIManager::IsQueued(const std::string& className) const {
  return std::any_of(mDelayUIs.begin(), mDelayUIs.end(),
                     [&](const UIOpenRequest& request) { return request.type == className; });
}

bool UIManager::AnyPopupActive() const {
  // Reads the registered windows rather than the stack: a popup playing its hide animation has
  // left the stack but is still active, and new popups must wait for it.
  for (const auto& [name, handle] : mUiViewDic)
    if (const UIView* window = handle.Get(); window && window->Layer() == UILayer::PopupLayer && IsActive(*window))
      return true;
  return false;
}

// ---------------------------------------------------------------- closing

void UIManager::CloseWindow(const std::string& className, std::function<void()> onHidden) {
  if (UIView* window = GetWindow(className)) Close(window, std::move(onHidden), false);
}

void UIManager::Close(UIView* window, std::function<void()> onHidden, bool destroy) {
  if (!window) return;
  const std::string name = window->gameObject().name();
  ReportClose(name);
  ResetIdleTouch();
  const UILayer layer = window->Layer();
  // Taken off before the animation, so Top names the window below at once, though that one is
  // resumed only in FinishClose.
  PopTop(layer);

  // The window may be destroyed during the animation; the weak handle and the copied name let
  // FinishClose go on without it.
  engine::Weak<UIView> closing(window);
  window->PlayHide([closing, name, layer, onHidden = std::move(onHidden), destroy] {
    UIManager::Instance().FinishClose(closing, name, layer, onHidden, destroy);
  });
}

void UIManager::FinishClose(const engine::Weak<UIView>& closing, const std::string& name, UILayer layer,
                            const std::function<void()>& onHidden, bool destroy) {
  if (onHidden) onHidden();
  bool closeDone = false;
  const bool reopened = HandOnAfterLeaving(name, layer, [&] {
    if (UIView* window = closing.Get()) window->OnClose();
    closeDone = true;
  });
  if (reopened) return;
  if (UIView* window = closing.Get()) Retire(*window, closeDone, destroy);
}

// Returns true when the closing window itself came back; the caller must then leave it active and
// skip Retire. A different popup from the queue opens before the old one gets its OnClose.
bool UIManager::HandOnAfterLeaving(const std::string& name, UILayer layer, const std::function<void()>& closeFirst) {
  Stack& stack = LiveStack(layer);
  if (stack.empty()) {
    // The same popup asked for again while it showed: it leaves first, so
    // that what its new opening sets up is not released right after.
    return layer == UILayer::PopupLayer && !mDelayUIs.empty() && OpenNextQueued(name, closeFirst);
  }
  UIView* top = stack.back().window.Get();
  if (top->gameObject().name() == name) {
    // The same window was opened twice on this layer: as with a queued
    // second opening, it leaves before it comes back, so what its opening
    // below sets up is not released right after.
    ReopenBelow(*top, stack.back());
    return true;
  }
  // The covered window was hidden without OnClose, so it is resumed and not opened anew.
  top->gameObject().SetActive(true);
  top->OnResume();
  return false;
}

// OnClose runs while the window is still active. Without destroy the window stays registered, and
// FindOrBuild returns it next time.
void UIManager::Retire(UIView& window, bool closeDone, bool destroy) {
  if (!closeDone) window.OnClose();
  window.gameObject().SetActive(false);
  if (destroy) {
    Unregister(window);
    engine::Destroy(&window.gameObject());
  }
}

// Does the steps of Close and FinishClose in one call, with no hide animation and no onHidden.
void UIManager::CloseNow(UIView* window, bool destroy) {
  if (!window) return;
  const std::string name = window->gameObject().name();
  ReportClose(name);
  ResetIdleTouch();
  const UILayer layer = window->Layer();
  PopTop(layer);

  bool closeDone = false;
  const bool reopened = HandOnAfterLeaving(name, layer, [&] {
    window->OnClose();
    closeDone = true;
  });
  if (!reopened) Retire(*window, closeDone, destroy);
}

// The opening below is still in the stack, so nothing is pushed and no page show is reported. It
// is passed by value, which keeps its message if OnOpen changes the stack.
void UIManager::ReopenBelow(UIView& window, Opening below) {
  window.OnClose();
  window.gameObject().SetActive(true);
  window.OnOpen(below.message);
  PopupAnimation::PlayShow(window.gameObject());
}

bool UIManager::OpenNextQueued(const std::string& closingName, const std::function<void()>& closeFirst) {
  UIOpenRequest request = std::move(mDelayUIs.front());
  // Removed before OpenWindow runs, whose IsQueued test would otherwise refuse a single window
  // because of its own request.
  mDelayUIs.pop_front();
  const bool same = request.type == closingName;
  if (same && closeFirst) closeFirst();
  // The last argument is false because the closing popup is still active and would send the
  // request back to the queue.
  OpenWindow(request.type, std::move(request.msg), std::move(request.showCallBack), false);
  return same;
}

void UIManager::Unregister(UIView& window) {
  std::erase_if(mUiViewDic, [&](const auto& entry) { return entry.second.Get() == &window; });
}

// ---------------------------------------------------------------- stacks

UIManager::Stack& UIManager::LiveStack(UILayer layer) {
  // Creates an empty stack at the first use of a layer and drops openings whose window was
  // destroyed, so callers may use back() once they have checked for empty.
  Stack& stack = mCurLayers[layer];
  std::erase_if(stack, [](const Opening& opening) { return !opening.window; });
  return stack;
}

void UIManager::PopTop(UILayer layer) {
  // Whichever window is on top: windows close themselves only while they are
  // the top of their layer, which the popup queue guarantees for popups.
  Stack& stack = LiveStack(layer);
  if (!stack.empty()) stack.pop_back();
}

UIView* UIManager::Top(UILayer layer) const {
  auto it = mCurLayers.find(layer);
  if (it == mCurLayers.end()) return nullptr;
  for (auto opening = it->second.rbegin(); opening != it->second.rend(); ++opening)
    if (UIView* window = opening->window.Get()) return window;
  return nullptr;
}

// ---------------------------------------------------------------- queries

UIView* UIManager::GetWindow(const std::string& className) const {
  auto it = mUiViewDic.find(KeyOf(className));
  return it == mUiViewDic.end() ? nullptr : it->second.Get();
}

engine::GameObject* UIManager::GetLayerParent(UILayer layer) const {
  auto it = mLayerParents.find(layer);
  return it == mLayerParents.end() ? nullptr : it->second.Get();
}

bool UIManager::IsLayerShowing(UILayer layer) const {
  const engine::GameObject* parent = GetLayerParent(layer);
  if (!parent) return false;
  // Looks at the scene and not at the stack, so a window still playing its hide animation counts
  // as showing.
  for (const auto& child : parent->Children())
    if (child->activeSelf() && child->GetComponent<UIView>()) return true;
  return false;
}

bool UIManager::IsGuideShowing() const {
  const UIView* guide = GetWindow("UI_Guide");
  return guide && IsActive(*guide);
}

std::vector<std::string> UIManager::ActiveWindows(UILayer layer) const {
  std::vector<std::string> names;
  auto it = mCurLayers.find(layer);
  if (it == mCurLayers.end()) return names;
  // Bottom to top; a covered window is inactive and left out.
  for (const Opening& opening : it->second)
    if (const UIView* window = opening.window.Get(); window && IsActive(*window))
      names.push_back(window->ClassName());
  return names;
}

std::vector<std::string> UIManager::QueuedWindows() const {
  std::vector<std::string> names;
  for (const UIOpenRequest& request : mDelayUIs) names.push_back(request.type);
  return names;
}

// ---------------------------------------------------------------- hooks

void UIManager::ReportShow(const std::string& name) const {
  // Each hook is optional; calling an empty std::function would throw.
  if (mShowPage) mShowPage(name);
}

void UIManager::ReportClose(const std::string& name) const {
  if (mClosePage) mClosePage(name);
}

void UIManager::ResetIdleTouch() const {
  if (mResetIdleTouch) mResetIdleTouch();
}
