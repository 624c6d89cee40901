#include "ads/UI_ADMask.h"

#include "core/TimerManager.h"

void UI_ADMask::OnOpen(const UIMessagePtr& message) {
  mArgs = std::dynamic_pointer_cast<const AdMaskArgs>(message);
  TimerManager::Instance().Remove(this);
  if (mArgs && mArgs->WaitTime > 0) TimerManager::Instance().Start(this, mArgs->WaitTime, 1, [this] { Close(); }, mArgs->WaitTime);
}

void UI_ADMask::OnClose() {
  TimerManager::Instance().Remove(this);
  // Taken first: the callback may open the mask again with a new message.
  std::shared_ptr<const AdMaskArgs> args = std::move(mArgs);
  if (args && args->Cb) args->Cb();
}
