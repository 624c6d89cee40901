#pragma once
// The social-login invitation: logging in starts the controller's login
// (which reports the tap, logs in and, on success, grants the login reward)
// and closes the window; close just closes it.
//
// Template children under "Base": "CloseBtn", "Button".
//
// Set-up point the application controller fills at start: SetLoginStarter,
// the controller's login. Without it the login button only closes.

#include <functional>

#include "ui/UIWindowBase.h"

class UI_FBLogin : public UIWindowBase {
 public:
  static void SetLoginStarter(std::function<void()> startLogin);

  void OnInit() override;
};
