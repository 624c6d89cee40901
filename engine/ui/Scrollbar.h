#pragma once
// A scroll bar that shows a position: its handle covers the share `size` of
// the bar and sits at `value` (0..1) along it. The game sets the value (for
// example from a scroll view's onValueChanged); the bar does not take drags.
//
// The handle is placed by its anchors inside its parent (the sliding area):
// along the bar's axis from value x (1 - size) to that plus size, across it
// over the whole width.
//
// Template type "Scrollbar": "value" (0..1), "size" (0..1), "direction"
// ("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"); reference
// "handleRect" (default: the child "Sliding Area/Handle", else "Handle").

#include "engine/core/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Behaviour {
 public:
  std::string_view TypeName() const override { return "Scrollbar"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  float value() const { return value_; }
  // Kept within 0..1; onValueChanged runs when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void SetSize(float size);
  ScrollbarDirection direction() const { return direction_; }
  void SetDirection(ScrollbarDirection direction);

  RectTransform* handleRect() const;
  void SetHandleRect(RectTransform* handle);

  UiEvent<float> onValueChanged;

 protected:
  void OnEnable() override { PlaceHandle(); }

 private:
  void Set(float value, bool notify);
  void PlaceHandle() const;

  float value_ = 0;
  float size_ = 0.2f;
  ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
  Weak<RectTransform> handle_;
};

}  // namespace engine
