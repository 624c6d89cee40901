#pragma once
// Sizes its own element to its content's preferred size on the axes it fits
// (see LayoutRebuilder for what "preferred" means and when it runs): a text
// to its text, a layout group to its children. Anchors are kept; the size is
// set along them. The fitter drives the size: it is put back every layout.
//
// Template type "ContentSizeFitter": "horizontalFit" and "verticalFit",
// each "Unconstrained" (default) or "PreferredSize".

#include "engine/core/Behaviour.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Behaviour {
 public:
  std::string_view TypeName() const override { return "ContentSizeFitter"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  FitMode horizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode mode) { fit_[0] = mode; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode mode) { fit_[1] = mode; }
  bool Fits(int axis) const { return fit_[axis] == FitMode::PreferredSize; }

  // Sets the element's size on one axis (called by LayoutRebuilder).
  void FitAxis(int axis);

 protected:
  void LateUpdate() override;

 private:
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
