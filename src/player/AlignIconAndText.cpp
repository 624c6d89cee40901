/*
 * Places an icon and a text as one centred row. Align checks both references and hands them to
 * AlignAtEndOfFrame, which starts a routine that waits for the end of the frame and then calls
 * AlignNow. Gap and padding are copied when the routine starts, so a change made later in the
 * frame needs another call.
 */
#include "player/AlignIconAndText.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Text.h"

void AlignIconAndText::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields f(props, errors);
  f.Read("midInterval", midInterval);
  f.Read("leftPadding", leftPadding);
  f.ReportUnknown({"midInterval", "leftPadding"});
}

void AlignIconAndText::WriteProperties(nlohmann::json& props) const {
  props["midInterval"] = midInterval;
  props["leftPadding"] = leftPadding;
}

void AlignIconAndText::AlignNow(engine::GameObject& icon, engine::Text& text, float midInterval, float leftPadding) {
  const bool iconShown = icon.activeSelf();
  const bool textShown = text.gameObject().activeSelf();
  // With one element hidden the gap must go too, or the other would sit half a gap off centre.
  if (!iconShown || !textShown) midInterval = 0;

  engine::RectTransform& iconRect = icon.transform();
  engine::RectTransform& textRect = text.transform();
  const float iconWidth = iconShown ? iconRect.Size().x * iconRect.localScale().x : 0;
  float textWidth = textShown ? text.preferredWidth() : 0;
  // A text too long for its box is drawn in the box: the box is its width.
  if (textShown && textRect.Size().x < textWidth) textWidth = textRect.Size().x;

  // Half the row's width: the row runs from leftPadding - half to leftPadding + half. With icon
  // 40, text 100, gap 10 and no padding, half is 75, so the icon goes to -55 and the text to 25,
  // which leaves 10 between them when both are positioned by their centres.
  const float half = (iconWidth + textWidth + midInterval) * 0.5f;
  engine::Vec3 iconPos = iconRect.localPosition();
  iconPos.x = leftPadding + iconWidth * 0.5f - half;
  iconRect.SetLocalPosition(iconPos);
  engine::Vec3 textPos = textRect.localPosition();
  textPos.x = leftPadding + half - textWidth * 0.5f;
  textRect.SetLocalPosition(textPos);
}

namespace {

// Takes weak handles by value: the coroutine outlives the call that starts it, and either object
// may be gone before the frame ends.
engine::Routine AlignWhenTheFrameEnds(engine::Weak<engine::GameObject> icon, engine::Weak<engine::Text> text,
                                      float midInterval, float leftPadding) {
  co_await engine::Wait::EndOfFrame();
  if (engine::GameObject* i = icon.Get())
    if (engine::Text* t = text.Get()) AlignIconAndText::AlignNow(*i, *t, midInterval, leftPadding);
}

}  // namespace

void AlignIconAndText::AlignAtEndOfFrame(engine::GameObject& icon, engine::Text& text, float midInterval,
                                         float leftPadding) {
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine::Current().routines().Start(AlignWhenTheFrameEnds(
      engine::Weak<engine::GameObject>(&icon), engine::Weak<engine::Text>(&text), midInterval, leftPadding));
}

void AlignIconAndText::Align() {
  engine::GameObject* iconObject = mIcon.Get();
  engine::Text* textElement = mText.Get();
  if (!iconObject || !textElement) {
    Log::Error("AlignIconAndText: " + gameObject().Path() + " needs both an icon and a text");
    return;
  }
  AlignAtEndOfFrame(*iconObject, *textElement, midInterval, leftPadding);
}
