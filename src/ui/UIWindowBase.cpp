#include "ui/UIWindowBase.h"

#include "player/UIAnimUtil.h"

void UIWindowBase::PlayShow(std::function<void()> callback) {
  UIAnimUtil::PlayPopupShow(gameObject(), std::move(callback));
}

void UIWindowBase::PlayHide(std::function<void()> callback) {
  UIAnimUtil::PlayPopupHide(gameObject(), std::move(callback));
}
