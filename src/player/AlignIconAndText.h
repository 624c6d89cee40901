#pragma once
// An icon and an amount text centred together as one row, as popups show a
// currency icon beside an amount whose width changes with the amount.
//
// The row is laid out from the sizes the elements have: the icon's width
// times its horizontal scale, the text's preferred (one-line) width, or the
// text element's own width when that is narrower. A hidden icon or text
// takes no room and leaves no gap. Both elements keep their heights; only
// their horizontal positions change, around x = leftPadding.
//
// Windows usually call GameUtil::AlignIconAndText after changing the text;
// it aligns at the end of the frame, once text sizes are known. As a
// component on a row it aligns at its start and whenever Align() is called.
//
// Template type "AlignIconAndText": references "icon" (an object) and
// "text" (a Text); "midInterval" (gap between them, default 0) and
// "leftPadding" (default 0).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class AlignIconAndText : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "AlignIconAndText"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // Lays the row out now, from the sizes as they are.
  static void AlignNow(engine::GameObject& icon, engine::Text& text, float midInterval, float leftPadding);

  // Lays the row out at the end of the current frame, once the frame's text
  // sizes are known; nothing when either is gone by then.
  static void AlignAtEndOfFrame(engine::GameObject& icon, engine::Text& text, float midInterval, float leftPadding);

  // Aligns the row at the end of this frame.
  void Align();

  engine::GameObject* icon() const { return mIcon.Get(); }
  void SetIcon(engine::GameObject* icon) { mIcon = icon; }
  engine::Text* text() const { return mText.Get(); }
  void SetText(engine::Text* text) { mText = text; }
  float midInterval = 0;
  float leftPadding = 0;

 protected:
  void Start() override { Align(); }

 private:
  engine::Weak<engine::GameObject> mIcon;
  engine::Weak<engine::Text> mText;
};
