#pragma once
// The Amazon cards' entry condition: a number of watched ads and of login
// days, each with its progress (never shown beyond its target). Parts:
// "base/AmazonNum", "base/Icon", "base/Task1/Text", "base/Task2/Text",
// "base/Task1/ProgressBg/Text", "base/Task2/ProgressBg/Text",
// "base/Task1/ProgressBg/Progress", "base/Task2/ProgressBg/Progress",
// "base/CloseBtn", "base/Btn".

#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UI_NewPlayerAmazonTask : public UIWindowBase {
 public:
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;

 private:
  engine::Text* mAmazonNum = nullptr;
  engine::GameObject* mAmazonIcon = nullptr;
  engine::Text* mTask1Text = nullptr;
  engine::Text* mTask2Text = nullptr;
  engine::Text* mProgressText1 = nullptr;
  engine::Text* mProgressText2 = nullptr;
  engine::Image* mProgress1 = nullptr;
  engine::Image* mProgress2 = nullptr;
  engine::Button* mCloseBtn = nullptr;
  engine::Button* mBtn = nullptr;
};
