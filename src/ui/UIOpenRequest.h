#pragma once
// What a window is opened with, and a popup request waiting in the queue.
//
// Message records: each window that takes one declares its own record as a
// struct derived from UIMessage and reads it back in OnOpen with
// UIView::MessageAs<T>(message) (a dynamic_cast; null when the window was
// opened without a message or with another record):
//
//   struct GetRewardArgs : UIMessage { RewardType Type; int Num = 0; };
//   UIManager::Instance().OpenWindow<UI_GetReward>(std::make_shared<GetRewardArgs>(args), {}, true);
//
// Messages are shared and read-only: a queued request keeps its message until
// the window opens, and a window may keep the pointer for as long as it needs.

#include <functional>
#include <memory>
#include <string>

// Base of every window's message record.
struct UIMessage {
  virtual ~UIMessage() = default;
};

using UIMessagePtr = std::shared_ptr<const UIMessage>;

// A popup that arrived while another popup was showing.
struct UIOpenRequest {
  std::string type;                  // the window class name
  std::function<void()> showCallBack;  // may be empty
  UIMessagePtr msg;                  // may be null
};

// A window opened with one number (the cash wheel with its base cash units).
struct BoxedInt : UIMessage {
  int Value = 0;
  BoxedInt() = default;
  explicit BoxedInt(int value) : Value(value) {}
};
