#include "player/FlyIconBomb.h"

#include <string>

#include "core/Log.h"
#include "core/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/GameConst.h"
#include "player/GameUtil.h"

void FlyIconBomb::Start() {
  engine::GameObject* child = gameObject().Find("Image");
  engine::Image* image = child ? child->GetComponent<engine::Image>() : nullptr;
  if (!image) Log::Error("FlyIconBomb: no child \"Image\" with an Image; the burst shows nothing");
  mImage = image;
  // No delay: the first frame shows at once.
  TimerManager::Instance().Start(
      this, FRAME_TIME, FRAME_COUNT, [this] { ShowNextFrame(); }, 0, [this] { engine::Destroy(&gameObject()); });
}

void FlyIconBomb::OnDestroy() { TimerManager::Instance().Remove(this); }

void FlyIconBomb::ShowNextFrame() {
  ++mFrame;
  engine::Image* image = mImage.Get();
  if (!image) return;
  const SpriteAddress address{std::string(GameConst::AtlasCommon), "fly_bomb" + std::to_string(mFrame)};
  image->SetSprite(GameUtil::LoadSprite(address), address.atlas + "/" + address.sprite);
}
