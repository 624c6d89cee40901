#pragma once
// The main screen's social-login button: it opens the login invitation. It
// hides itself when it starts and whenever the login reward has been given,
// so as the game is built it never shows.
//
// Template type "FbBtn" (no properties), on an object with a Button.

#include "engine/core/Behaviour.h"

class FbBtn : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "FbBtn"; }
  static void RegisterTemplateType();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
