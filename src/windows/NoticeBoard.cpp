#include "windows/NoticeBoard.h"

#include <cstdlib>

#include "config/LanguageManager.h"
#include "core/LaterServices.h"
#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/UIAnimUtil.h"
#include "ui/AudioManager.h"

void NoticeBoard::Bind(engine::GameObject* notice) {
  mNotice = notice;
  engine::GameObject* text = notice ? notice->Find("Text") : nullptr;
  mText = text ? text->GetComponent<engine::Text>() : nullptr;
  if (!notice || !mText.Get()) Log::Error("UI_Menu: 跑马灯节点缺失 Notice/Text");
}

bool NoticeBoard::IsShowing() const {
  engine::GameObject* notice = mNotice.Get();
  return notice && notice->activeSelf();
}

std::string NoticeBoard::NoticeText(int amount, const std::string& playerName) {
  const char* key = amount > 0 ? "notice_text1" : "notice_text2";
  return LanguageManager::Instance().GetText(key, {playerName, MoneyFormat::GetCashText(std::abs(amount), false)});
}

void NoticeBoard::Show(int amount) {
  if (IsShowing()) {
    mNotices.push_back(amount);
    return;
  }
  Play(amount);
}

void NoticeBoard::Play(int amount) {
  engine::GameObject* notice = mNotice.Get();
  engine::Text* text = mText.Get();
  if (!notice || !text) return;
  AudioManager::Instance().PlaySoundOnce("JackpotTrigger", false);
  notice->SetActive(true);
  notice->transform().SetLocalScale({1, 0, 1});
  text->SetText(NoticeText(amount, GameUtil::NewUID()));
  engine::RectTransform& line = text->gameObject().transform();
  line.SetLocalPosition({TEXT_START_X, 0, 0});

  engine::TweenService* tweens = UIAnimUtil::TweenService();
  if (!tweens) {
    Log::Error("UI_Menu: no tween service; the notice is not scrolled");
    Finish();
    return;
  }
  engine::RectTransform& strip = notice->transform();
  engine::Sequence show = tweens->CreateSequence();
  show.Append(tweens->ScaleY(strip, 1, OPEN_TIME))
      .Append(tweens->LocalMoveX(line, -TEXT_START_X, SCROLL_TIME).SetEase(engine::Ease::Linear))
      .Append(tweens->ScaleY(strip, 0, OPEN_TIME))
      .SetTarget(&strip)
      .OnComplete([this] { Finish(); });
}

void NoticeBoard::Finish() {
  if (engine::GameObject* notice = mNotice.Get()) notice->SetActive(false);
  if (mNotices.empty()) return;
  const int next = mNotices.front();
  mNotices.pop_front();
  Play(next);
}

void NoticeBoard::Stop() {
  mNotices.clear();
  engine::GameObject* notice = mNotice.Get();
  if (!notice) return;
  if (engine::TweenService* tweens = UIAnimUtil::TweenService()) {
    tweens->KillTarget(&notice->transform());
    if (engine::Text* text = mText.Get()) tweens->KillTarget(&text->gameObject().transform());
  }
  notice->SetActive(false);
}
