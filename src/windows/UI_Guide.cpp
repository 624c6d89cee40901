/*
 * Cuts a hole in the mask around a target element and reports how the guide ended. OnOpen converts
 * the target's position into this view's space and places the mask, hand, panel and click area
 * from that one result. The tap handlers record whether the area was hit and close the view;
 * OnClose then publishes the kind and that flag for listeners to act on.
 */
#include "windows/UI_Guide.h"

#include "config/LanguageComponent.h"
#include "config/LanguageManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/GameConst.h"
#include "player/GameUtil.h"
#include "player/UIUtil.h"
#include "ui/SpriteLoader.h"
#include "windows/GuideArgs.h"
#include "windows/GuideMask.h"

namespace {

constexpr std::string_view GUIDE_WINDOW = "UI_Guide";

void BindGuideButton(engine::GameObject& root, std::string_view path, std::function<void()> onClick) {
  if (auto* button = UIUtil::RequireChild<engine::Button>(root, path, GUIDE_WINDOW))
    UIUtil::BindButton(*button, std::move(onClick));
}

void SetGuideShown(const engine::Weak<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// A kind missing from this list can be dismissed by tapping the mask.
bool IsKnownGuide(GuideKind kind) {
  return kind == GuideKind::Cashout_Cash || kind == GuideKind::Cashout_Amazon || kind == GuideKind::Slot;
}

}  // namespace

// --- elements ---------------------------------------------------------------------------

void UI_Guide::OnInit() {
  engine::GameObject& root = gameObject();
  mMask = UIUtil::RequireChild<GuideMask>(root, "Mask", GUIDE_WINDOW);
  mClickArea = UIUtil::RequireObject(root, "ClickArea", GUIDE_WINDOW);
  mHand = UIUtil::RequireObject(root, "hand", GUIDE_WINDOW);
  mDialogue = UIUtil::RequireObject(root, "dialogue", GUIDE_WINDOW);
  mCashGuide = UIUtil::RequireObject(root, "cashGuide", GUIDE_WINDOW);
  mAmazonGuide = UIUtil::RequireObject(root, "amazonGuide", GUIDE_WINDOW);
  mCashIcon = UIUtil::RequireObject(root, "cashGuide/Icon", GUIDE_WINDOW);
  BindGuideButton(root, "ClickArea", [this] { OnAreaClicked(); });
  // The speech panels count as the highlighted area, so a tap on either one completes the guide
  // too.
  BindGuideButton(root, "cashGuide", [this] { OnAreaClicked(); });
  BindGuideButton(root, "amazonGuide", [this] { OnAreaClicked(); });
  BindGuideButton(root, "Mask", [this] { OnMaskClicked(); });

  auto& texts = root.AddComponent<LanguageComponent>();
  texts.RegisterText("dialogue/content", LanguageKey::guide_extra_prop_guide);
  texts.RegisterText("cashGuide/content", LanguageKey::newbie_guide_text1);
  texts.RegisterText("amazonGuide/content", LanguageKey::newbie_guide_text2);
}

// --- opening ----------------------------------------------------------------------------

void UI_Guide::OnOpen(const UIMessagePtr& message) {
  // Cleared at each opening, so a hit from an earlier showing is not reported again.
  mIsClickGuideArea = false;
  const GuideArgs* args = MessageAs<GuideArgs>(message);
  mType = args ? args->Type : GuideKind::Slot;
  const engine::RectTransform* target = args ? args->Rect.Get() : nullptr;

  // Without a target both stay zero, and the click area becomes a 50 by 50 square at this view's
  // origin.
  engine::Vec2 size{};
  engine::Vec2 v{};
  if (target) {
    size = target->rect().Size();
    const engine::Vec3 world = target->position();
    // The target has a different parent, so its world position is taken through the inverse of
    // this view's matrix to get local coordinates.
    v = gameObject().transform().LocalToWorld().Inverse().Apply({world.x, world.y});
  }
  // The margin is the total for both sides: a 200 by 80 element gives 250 by 130, of which the
  // mask receives the halves, 125 and 65.
  const float w = size.x + CUT_OUT_MARGIN;
  const float h = size.y + CUT_OUT_MARGIN;

  if (GuideMask* mask = mMask.Get()) {
    // Only the mask's centre is shifted by half the notch height; the hand, the panel and the
    // click area use v as it is.
    mask->SetVector("_Center", {v.x, v.y - static_cast<float>(GameUtil::NotchHeight()) * 0.5f, 0});
    mask->SetFloat("_Width", w * 0.5f);
    mask->SetFloat("_Height", h * 0.5f);
  }
  // All panels are hidden first, so one from an earlier kind cannot remain beside the one
  // ShowPanel picks.
  SetGuideShown(mCashGuide, false);
  SetGuideShown(mAmazonGuide, false);
  SetGuideShown(mDialogue, false);
  if (engine::GameObject* hand = mHand.Get()) {
    hand->SetActive(true);
    hand->transform().SetLocalPosition({v.x, v.y, 0});
  }
  ShowPanel(v, h);
  if (engine::GameObject* area = mClickArea.Get()) {
    area->transform().SetLocalPosition({v.x, v.y, 0});
    area->transform().SetSizeDelta({w, h});
  }
}

void UI_Guide::ShowPanel(engine::Vec2 v, float h) {
  engine::GameObject* panel = nullptr;
  if (mType == GuideKind::Cashout_Amazon) panel = mAmazonGuide.Get();
  if (mType == GuideKind::Cashout_Cash) {
    panel = mCashGuide.Get();
    if (engine::GameObject* icon = mCashIcon.Get())
      if (auto* image = icon->GetComponent<engine::Image>()) {
        const std::string sprite = "card_logo_" + LanguageManager::Instance().GetMainPayChannel();
        // If the channel's logo cannot be loaded, the icon keeps its present picture.
        if (auto loaded = SpriteLoader::GetSprite(GameConst::AtlasCashOutCard, sprite)) {
          std::string address(GameConst::AtlasCashOutCard);
          address.append("/").append(sprite);
          image->SetSprite(std::move(loaded), address);
        }
      }
  }
  // The slot guide has no panel and ends here with the hand alone.
  if (!panel) return;
  panel->SetActive(true);
  // The panel is set half the cut-out's height below the target: v.y = 100 and h = 130 give y =
  // 35.
  panel->transform().SetAnchoredPosition({v.x, v.y - h * 0.5f});
}

// --- taps -------------------------------------------------------------------------------

void UI_Guide::OnAreaClicked() {
  // Set before Close, because OnClose sends the flag.
  mIsClickGuideArea = true;
  Close();
}

void UI_Guide::OnMaskClicked() {
  if (IsKnownGuide(mType)) return;  // the known guides wait for their area
  Close();
}

// --- closing ----------------------------------------------------------------------------

void UI_Guide::OnClose() {
  GuideClickEvent e;
  e.GuideType = mType;
  e.IsClickGuideArea = mIsClickGuideArea;
  EventBus::Instance().Publish(e);
}
