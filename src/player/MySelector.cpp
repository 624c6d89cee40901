#include "player/MySelector.h"

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"

namespace {

std::function<void()>& MarkRvBack() {
  static std::function<void()> mark;
  return mark;
}

}  // namespace

void MySelector::SetMarkRvBack(std::function<void()> markRvBack) { MarkRvBack() = std::move(markRvBack); }

void MySelector::Awake() {
  engine::InputField* field = gameObject().GetComponent<engine::InputField>();
  if (!field) {
    Log::Error("MySelector: " + gameObject().Path() + " has no InputField to listen to");
    return;
  }
  mField = field;
  mListener = field->onSelect.AddListener([this] { OnSelect(); });
}

void MySelector::OnDestroy() {
  if (engine::InputField* field = mField.Get()) field->onSelect.RemoveListener(mListener);
}

void MySelector::OnSelect() {
  if (MarkRvBack()) MarkRvBack()();
}
