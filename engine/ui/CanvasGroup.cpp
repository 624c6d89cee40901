/*
 * Reads and writes a group's settings and answers what the groups on an object and its ancestors
 * add up to. The three static queries share one upward walk, each passing a visitor that folds in
 * a group's value and says whether to go on.
 */
#include "engine/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"

namespace engine {
namespace {

// Calls visit(group) for each enabled group from the object upwards, stopping
// after a group that ignores its parents or when visit returns false.
template <class Visit>
void WalkGroups(const GameObject& object, Visit&& visit) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (const auto& c : o->Components()) {
      auto* group = ComponentCast<const CanvasGroup>(c.get());
      if (!group || !group->enabled() || group->IsDestroyPending()) continue;
      if (!visit(*group)) return;
      // Only noted here and acted on after the loop, so other groups on the same object still
      // count.
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  // Goes through the setter for its clamp: 1.5 is stored as 1.
  if (float a = alpha_; f.Read("alpha", a)) SetAlpha(a);
  f.Read("interactable", interactable_);
  f.Read("blocksRaycasts", blocksRaycasts_);
  f.Read("ignoreParentGroups", ignoreParentGroups_);
  f.ReportUnknown({"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"});
}

void CanvasGroup::WriteProperties(nlohmann::json& props) const {
  props["alpha"] = alpha_;
  props["interactable"] = interactable_;
  props["blocksRaycasts"] = blocksRaycasts_;
  props["ignoreParentGroups"] = ignoreParentGroups_;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  WalkGroups(object, [&](const CanvasGroup& g) {
    // A group at 0.5 under another at 0.5 gives 0.25; no groups give 1.
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    allowed = g.interactable();
    // Returning the value ends the walk at the first refusal, so a later group cannot overwrite
    // the false.
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    allowed = g.blocksRaycasts();
    return allowed;
  });
  return allowed;
}

}  // namespace engine
