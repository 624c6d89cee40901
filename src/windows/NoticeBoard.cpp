/*
 * Plays one notice at a time as a tween sequence and keeps later amounts in a queue. Show either
 * queues or calls Play; the sequence's end calls Finish, which hides the strip and plays the next
 * amount. Whether the strip is active is the only record of a notice being shown, so other code
 * should not toggle it. Bind must come first, as Play does nothing without the strip and its text.
 */
#include "windows/NoticeBoard.h"

#include <cstdlib>

#include "config/CompositeFormat.h"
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
  // Notices come while the reels turn: the line is rebuilt in a string that
  // already has room for any of them, and the sound is ready before the first.
  mLine.reserve(LINE_ROOM);
  if (engine::Text* text = mText.Get()) text->ReserveText(LINE_ROOM);
  AudioManager& audio = AudioManager::Instance();
  if (audio.IsInited()) audio.LoadSound(SOUND);
}

bool NoticeBoard::IsShowing() const {
  engine::GameObject* notice = mNotice.Get();
  return notice && notice->activeSelf();
}

// The sign only picks the text; the amount is shown without it. Widening before llabs keeps the
// lowest int valid: -2147483648 becomes 2147483648, which an int cannot hold.
void NoticeBoard::WriteNoticeText(std::string& line, int amount, std::string_view playerName) {
  const char* key = amount > 0 ? "notice_text1" : "notice_text2";
  const LanguageManager& language = LanguageManager::Instance();
  // The pattern is read in place; an unknown key gets the language's own
  // missing-text line (and its error), as any text does.
  const std::string* pattern = language.FindText(key);
  // Kept in a named string because the format call only views it.
  const std::string missing = pattern ? std::string() : language.GetText(key);
  const std::string cash = MoneyFormat::GetCashText(std::llabs(static_cast<long long>(amount)), false);
  CompositeFormat::FormatInto(line, pattern ? std::string_view(*pattern) : std::string_view(missing),
                              {playerName, cash});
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
  AudioManager::Instance().PlaySoundOnce(SOUND, false);
  notice->SetActive(true);
  notice->transform().SetLocalScale({1, 0, 1});
  WriteNoticeText(mLine, amount, GameUtil::NewUID());
  text->SetText(mLine);
  engine::RectTransform& line = text->gameObject().transform();
  line.SetLocalPosition({TEXT_START_X, 0, 0});

  engine::TweenService* tweens = UIAnimUtil::TweenService();
  if (!tweens) {
    Log::Error("UI_Menu: no tween service; the notice is not scrolled");
    Finish();
    return;
  }
  engine::RectTransform& strip = notice->transform();
  // Opening, scrolling from 687 to -687 and closing take 0.15 + 8 + 0.15 = 8.3 s. The strip is set
  // as the target so that Stop can kill the whole sequence through it.
  engine::Sequence show = tweens->CreateSequence();
  show.Append(tweens->ScaleY(strip, 1, OPEN_TIME))
      .Append(tweens->LocalMoveX(line, -TEXT_START_X, SCROLL_TIME).SetEase(engine::Ease::Linear))
      .Append(tweens->ScaleY(strip, 0, OPEN_TIME))
      .SetTarget(&strip)
      .OnComplete([this] { Finish(); });
}

// The amount leaves the queue before Play, which calls Finish again directly when there is no
// tween service; each round then has one entry fewer, and the calls end.
void NoticeBoard::Finish() {
  if (engine::GameObject* notice = mNotice.Get()) notice->SetActive(false);
  if (mNotices.empty()) return;
  const int next = mNotices.front();
  mNotices.pop_front();
  Play(next);
}

// Emptying the queue first leaves nothing for a later Finish to play.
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
