/*
 * Passes the window's object and completion callback to the popup animation, for showing and
 * hiding.
 */
#include "ui/UIWindowBase.h"

#include "ui/PopupAnimation.h"

void UIWindowBase::PlayShow(std::function<void()> callback) {
  PopupAnimation::PlayShow(gameObject(), std::move(callback));
}

void UIWindowBase::PlayHide(std::function<void()> callback) {
  PopupAnimation::PlayHide(gameObject(), std::move(callback));
}
