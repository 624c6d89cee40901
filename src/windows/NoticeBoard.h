#pragma once
// The jackpot notice strip above the reels: a line such as "Lucky4F2 won
// $1,234.56!" opens (its height scales up), scrolls across once in 8 s and
// closes. Notices that arrive while one is showing wait in a queue and are
// shown one after the other.

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class NoticeBoard {
 public:
  static constexpr float TEXT_START_X = 687.f;
  static constexpr float OPEN_TIME = 0.15f;
  static constexpr float SCROLL_TIME = 8.f;
  static constexpr const char* SOUND = "JackpotTrigger";

  // The notice strip; its child "Text" carries the line.
  void Bind(engine::GameObject* notice);
  // Shows the notice of a signed amount (> 0: `notice_text1`, else
  // `notice_text2`), or queues it while another one shows.
  void Show(int amount);
  // Stops the strip where it is, hides it and forgets the queue.
  void Stop();

  bool IsShowing() const;
  size_t QueuedCount() const { return mNotices.size(); }

  // The line of a notice, written into `line` (keeping its room): the
  // localized pattern with a made-up player name and the amount as money.
  static void WriteNoticeText(std::string& line, int amount, std::string_view playerName);

 private:
  void Play(int amount);
  void Finish();

  engine::Weak<engine::GameObject> mNotice;
  engine::Weak<engine::Text> mText;
  std::deque<int> mNotices;
  // Room enough for the longest notice line of any language.
  static constexpr size_t LINE_ROOM = 256;
  std::string mLine;
};
