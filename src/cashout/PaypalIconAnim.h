#pragma once
// A decoration of the main screen (pack B only): the bubble of the
// country's first payment channel.

#include "engine/core/Behaviour.h"

class PaypalIconAnim : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "PaypalIconAnim"; }

 protected:
  void OnEnable() override;
};
