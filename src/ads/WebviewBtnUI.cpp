/*
 * Runs a draggable, animated button whose visibility follows the loading state of WebviewManager's
 * page. The page's state callback, set in OnEnable and cleared in OnDisable, calls Refresh, which
 * shows or hides the button and picks the icon on each change from hidden to shown. While it is
 * shown, Update advances the sprite animation and then follows the pointer, and a released drag
 * ends in Snap. OnClick opens the page unless the press has become a drag.
 */
#include "ads/WebviewBtnUI.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "ads/AdTracker.h"
#include "ads/UI_WebView.h"
#include "ads/WebviewManager.h"
#include "engine/app/Engine.h"
#include "engine/device/DeviceProfile.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Graphic.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/GameUtil.h"
#include "player/UIUtil.h"
#include "ui/UIManager.h"

namespace {

constexpr float kBtnDragThreshold = 20.f;

// Reads one template array into `out`. A missing key keeps the defaults, and a bad value is
// reported and keeps them too.
template <class T, size_t N>
void ReadFiveNumbers(const nlohmann::json& props, const char* key, std::array<T, N>& out, engine::PropertyErrors& errors) {
  const auto found = props.find(key);
  if (found == props.end()) return;
  if (!found->is_array() || found->size() != N) return errors.Add(key, "expected five numbers");
  for (size_t i = 0; i < N; ++i) {
    // Zero is refused as well as negatives, since Animate divides by the interval.
    if (!(*found)[i].is_number() || (*found)[i].template get<double>() <= 0)
      return errors.Add(key, "expected five numbers above 0");
  }
  // Copied only after the whole array has passed, so a bad fourth entry cannot leave the first
  // three changed.
  for (size_t i = 0; i < N; ++i) out[i] = (*found)[i].template get<T>();
}

// Corners 0 and 2 lie opposite each other, so their midpoint is the centre.
engine::Vec2 BtnCentreOf(const engine::GameObject& object) {
  engine::Vec2 corners[4];
  object.transform().GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A press that reaches the button itself: one on a window drawn over it
// belongs to that window and moves nothing below.
bool BtnTakesPress(const engine::Input& input, engine::Vec2 pointer, const engine::GameObject& btn) {
  const engine::Graphic* hit = input.Raycast(pointer);
  return hit && (&hit->gameObject() == &btn || hit->gameObject().IsChildOf(btn));
}

}  // namespace

void WebviewBtnUI::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  ReadFiveNumbers(props, "frameCounts", frameCounts, errors);
  ReadFiveNumbers(props, "intervals", intervals, errors);
  for (const auto& [key, value] : props.items())
    if (key != "frameCounts" && key != "intervals") errors.Add(key, "unknown property");
}

void WebviewBtnUI::WriteProperties(nlohmann::json& props) const {
  props["frameCounts"] = frameCounts;
  props["intervals"] = intervals;
}

engine::Vec2 WebviewBtnUI::SnapCentre(engine::Vec2 centre, engine::Vec2 size, engine::Vec2 screen, float notch) {
  // Example: on a screen 1080 wide, a button 100 wide rests at 540 - 80 + 50 = 510. It then spans
  // 460 to 560, with 80 units inside the edge at 540 and 20 outside.
  const float side = screen.x / 2 - size.x * kInsideShare + size.x / 2;
  const float top = screen.y / 2 - notch - size.y / 2;
  const float bottom = -screen.y / 2 + size.y / 2;
  // A centre at exactly 0 goes to the right. The upper bound is raised to `bottom` where the
  // button is taller than the room left, because std::clamp is undefined when its bounds are
  // reversed.
  return {centre.x < 0 ? -side : side, std::clamp(centre.y, bottom, std::max(bottom, top))};
}

std::string WebviewBtnUI::FrameAddress(int icon, int frame) {
  return std::string(SPRITE_ATLAS_NAME) + "/icon" + std::to_string(icon) + "_" + std::to_string(frame);
}

void WebviewBtnUI::Awake() {
  mBtn = UIUtil::RequireObject(gameObject(), "Btn", "WebviewBtnUI");
  mIcon_ = UIUtil::RequireChild<engine::Image>(gameObject(), "Btn/Icon", "WebviewBtnUI");
  if (auto* button = UIUtil::RequireChild<engine::Button>(gameObject(), "Btn", "WebviewBtnUI"))
    UIUtil::BindButton(*button, [this] { OnClick(); });
}

void WebviewBtnUI::OnEnable() {
  if (WebviewManager* manager = WebviewManager::Instance()) manager->mPage.OnStateChange = [this] { Refresh(); };
  // Enabling counts as a new show, and Refresh is called directly because a page loaded earlier
  // may send no further state change.
  mShown = false;
  Refresh();
}

void WebviewBtnUI::OnDisable() {
  if (WebviewManager* manager = WebviewManager::Instance()) manager->mPage.OnStateChange = nullptr;
}

void WebviewBtnUI::Refresh() {
  WebviewManager* manager = WebviewManager::Instance();
  const bool loaded = manager && manager->IsLoaded();
  // Hides the child, not this object: disabling the object itself would run OnDisable and drop the
  // callback that has to bring the button back.
  if (mBtn) mBtn->SetActive(loaded);
  // Only the step from hidden to shown counts; further state changes of a loaded page neither
  // report again nor change the icon.
  if (loaded && !mShown) {
    IAdTracker::Current().TrackShowH5(manager->mCurType, manager->BtnIconIndex);
    // Keeps the index for this show before the manager's moves on: from 5 it wraps to (5 + 1) % 6
    // = 0.
    mIcon = manager->BtnIconIndex;
    manager->BtnIconIndex = (manager->BtnIconIndex + 1) % WebviewManager::kIconCount;
    mAnimTime = 0;
    if (mIcon_) mIcon_->gameObject().SetActive(mIcon != 0);
    Animate();
  }
  mShown = loaded;
}

void WebviewBtnUI::OnClick() {
  if (mDragged) return;  // the release of a drag is no tap
  WebviewManager* manager = WebviewManager::Instance();
  if (!manager || !manager->IsLoaded()) return;
  IAdTracker::Current().TrackClickH5(manager->mCurType, manager->BtnIconIndex);
  UIManager::Instance().OpenWindow<UI_WebView>();
}

void WebviewBtnUI::Update() {
  if (!mShown) return;
  mAnimTime += engine::Engine::Current().time().deltaTime();
  Animate();
  FollowDrag();
}

void WebviewBtnUI::Animate() {
  // Icon 0 has no frames and stops here. The arrays start at icon 1, hence the index mIcon - 1
  // below.
  if (mIcon <= 0 || mIcon > static_cast<int>(frameCounts.size()) || !mIcon_) return;
  const int count = frameCounts[static_cast<size_t>(mIcon - 1)];
  const float interval = intervals[static_cast<size_t>(mIcon - 1)];
  // Frames are numbered from 1 and loop. Icon 4 with its default 10 frames at 0.1 s, after 1.25 s:
  // floor(12.5) = 12, 12 % 10 = 2, so frame 3.
  const int frame = 1 + static_cast<int>(std::floor(mAnimTime / interval)) % count;
  mIcon_->SetSpriteAddress(FrameAddress(mIcon, frame));
}

void WebviewBtnUI::FollowDrag() {
  engine::Input& input = engine::Engine::Current().input();
  const engine::Vec2 pointer = input.pointerPosition();
  if (input.GetMouseButtonDown(0) && BtnTakesPress(input, pointer, *mBtn)) {
    mPressed = true;
    mDragged = false;
    mPressAt = pointer;
    // Every later position is this centre plus the pointer's whole way since the press, so no
    // error builds up from frame to frame.
    mPressCentre = BtnCentreOf(gameObject());
  }
  if (!mPressed) return;
  if (input.GetMouseButton(0)) {
    const engine::Vec2 moved{pointer.x - mPressAt.x, pointer.y - mPressAt.y};
    // Measured in a straight line: a move of (12, 16) is 20 long and starts the drag. Once set,
    // the flag stays for the rest of the press, even if the pointer comes back.
    if (std::hypot(moved.x, moved.y) >= kBtnDragThreshold) mDragged = true;
    if (mDragged) gameObject().transform().SetPosition({mPressCentre.x + moved.x, mPressCentre.y + moved.y, 0});
    return;
  }
  mPressed = false;
  if (mDragged) Snap();
  mDragged = false;
}

void WebviewBtnUI::Snap() {
  engine::GameObject* canvas = UIManager::Instance().UiCanvas();
  if (!canvas) return;
  const engine::Vec2 screen = canvas->transform().Size();
  const engine::Vec2 size = mBtn->transform().Size();
  const int pixels = engine::Engine::Current().device().screenHeight();
  // Scales the notch from screen pixels to canvas units; a screen height of 0 would divide by
  // zero, so it counts as no notch.
  const float notch = pixels > 0 ? GameUtil::NotchHeight() * engine::Canvas::kReferenceHeight / pixels : 0.f;
  const engine::Vec2 at = SnapCentre(BtnCentreOf(gameObject()), size, screen, notch);
  gameObject().transform().SetPosition({at.x, at.y, 0});
}
