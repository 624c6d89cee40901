/*
 * Turns a value, a size and a direction into anchors on a handle rectangle. The setters store
 * their input, clamping the numbers, and then call PlaceHandle, which works from all three fields,
 * so they can be called in any order. ReadProperties only stores, and the handle follows at the
 * next OnEnable or setter call. Without a handle the numbers are still kept and placing is
 * skipped.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"

namespace engine {
namespace {
constexpr std::pair<const char*, ScrollbarDirection> kDirectionNames[] = {
    {"LeftToRight", ScrollbarDirection::LeftToRight},
    {"RightToLeft", ScrollbarDirection::RightToLeft},
    {"BottomToTop", ScrollbarDirection::BottomToTop},
    {"TopToBottom", ScrollbarDirection::TopToBottom},
};

// NaN becomes 0, since it is unequal even to itself: once stored, it would make Set see a change
// on every call.
float Clamped(float v) { return std::isnan(v) ? 0.f : Clamp01(v); }
}  // namespace

void Scrollbar::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  if (float v = value_; f.Read("value", v)) value_ = Clamped(v);
  if (float s = size_; f.Read("size", s)) size_ = Clamped(s);
  if (const nlohmann::json* v = f.Find("direction")) {
    bool found = false;
    if (v->is_string())
      for (const auto& [name, value] : kDirectionNames)
        if (v->get_ref<const std::string&>() == name) {
          direction_ = value;
          found = true;
        }
    if (!found) f.Fail("direction", "unknown value " + v->dump());
  }
  f.ReportUnknown({"value", "size", "direction"});
}

void Scrollbar::WriteProperties(nlohmann::json& props) const {
  props["value"] = value_;
  props["size"] = size_;
  for (const auto& [name, value] : kDirectionNames)
    if (value == direction_) props["direction"] = name;
}

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::Set(float value, bool notify) {
  const float next = Clamped(value);
  const bool changed = next != value_;
  value_ = next;
  PlaceHandle();
  // Runs last, so a listener finds the new value stored and the handle moved. The comparison uses
  // the clamped number: setting 1.5 on a bar already at 1 reports nothing.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
  size_ = Clamped(size);
  PlaceHandle();
}

void Scrollbar::SetDirection(ScrollbarDirection direction) {
  direction_ = direction;
  PlaceHandle();
}

RectTransform* Scrollbar::handleRect() const {
  if (!handle_.IsEmpty()) return handle_.Get();
  for (const char* path : {"Sliding Area/Handle", "Handle"})
    if (GameObject* o = gameObject().Find(path)) return &o->transform();
  return nullptr;
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
  if (handle)
    handle_ = Weak<RectTransform>(handle);
  else
    handle_.Reset();
  PlaceHandle();
}

void Scrollbar::PlaceHandle() const {
  RectTransform* handle = handleRect();
  if (!handle) return;
  const bool reversed = direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
  const bool vertical = direction_ == ScrollbarDirection::BottomToTop || direction_ == ScrollbarDirection::TopToBottom;
  const float position = reversed ? 1 - value_ : value_;
  // The handle travels over what its own size leaves free, so it never passes the ends. Value 0.25
  // with size 0.2 gives 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  const float from = position * (1 - size_);
  const float to = from + size_;
  if (vertical)
    handle->SetAnchors({0, from}, {1, to});
  else
    handle->SetAnchors({from, 0}, {to, 1});
  handle->SetSizeDelta({0, 0});
  handle->SetAnchoredPosition({0, 0});
}

}  // namespace engine
