/*
 * Packs the wait time and callback into one message, which OnOpen keeps until OnClose takes it,
 * stops the timer and runs the callback.
 */
#include "ads/UI_ADMask.h"

#include "core/TimerManager.h"
#include "ui/UIManager.h"

void UI_ADMask::Show(float waitTime, std::function<void()> cb) {
  auto args = std::make_shared<AdMaskArgs>();
  args->WaitTime = waitTime;
  args->Cb = std::move(cb);
  UIManager::Instance().OpenWindow<UI_ADMask>(std::move(args), {}, true);
}

void UI_ADMask::Hide() { UIManager::Instance().CloseWindow<UI_ADMask>(); }

void UI_ADMask::OnOpen(const UIMessagePtr& message) {
  mArgs = std::dynamic_pointer_cast<const AdMaskArgs>(message);
  // A timer left from an earlier opening would close the mask too soon.
  TimerManager::Instance().Remove(this);
  if (mArgs && mArgs->WaitTime > 0) TimerManager::Instance().Start(this, mArgs->WaitTime, 1, [this] { Close(); }, mArgs->WaitTime);
}

void UI_ADMask::OnClose() {
  TimerManager::Instance().Remove(this);
  // Taken first: the callback may open the mask again with a new message.
  std::shared_ptr<const AdMaskArgs> args = std::move(mArgs);
  if (args && args->Cb) args->Cb();
}
