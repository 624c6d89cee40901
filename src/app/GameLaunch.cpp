/*
 * Connects the game to an engine and to the automation driver. LaunchGame builds the root object,
 * and MainController's first-frame start then calls RegisterGameComponents and RegisterGameWindows
 * before the interface opens a window. Scenario values enter through SetGameScenario, which picks
 * the receiver by the key's prefix or kind. The driver hooks go the other way and read the player
 * record, the window stacks and the scene at the moment they are called.
 */
#include "app/GameLaunch.h"

#include <algorithm>

#include "ads/AdServices.h"
#include "ads/UI_ADMask.h"
#include "analytics/AnalyticsServices.h"
#include "app/MainController.h"
#include "cashout/CashOutScript.h"
#include "cashout/CashOutServices.h"
#include "cashout/CashOutTaskManager.h"
#include "config/BackendEndpoints.h"
#include "config/GameConfig.h"
#include "config/LanguageComponent.h"
#include "config/LanguageLabel.h"
#include "core/LaterServices.h"
#include "core/Log.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/Canvas.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "rewards/ninebox/UI_DrawBox.h"
#include "rewards/ninebox/UI_GetKey.h"
#include "rewards/wheel/UI_CashWheel.h"
#include "rewards/wheel/UI_Wheel.h"
#include "rewards/multiplier/UI_MultiplicityReward.h"
#include "rewards/piggybank/UI_PigReward.h"
#include "rewards/popups/RewardPopupServices.h"
#include "rewards/popups/UI_AutoGet.h"
#include "rewards/popups/UI_FiveCash.h"
#include "rewards/popups/UI_GetCash.h"
#include "rewards/popups/UI_GetReward.h"
#include "sdk/ServiceScenario.h"
#include "sdk/ads/MaxSdk.h"
#include "slot/SlotComponents.h"
#include "slot/WinShowComponents.h"
#include "ui/UIManager.h"
#include "ui/WindowRegistry.h"
#include "rewards/giftbox/UI_GiftBox.h"
#include "rewards/giveaways/GiveawaysBtn.h"
#include "rewards/giveaways/UI_Giveaways.h"
#include "windows/FbBtn.h"
#include "windows/GameSet.h"
#include "windows/GuideMask.h"
#include "windows/UI_FBLogin.h"
#include "windows/UI_GetToken.h"
#include "windows/UI_Guide.h"
#include "windows/UI_Loading.h"
#include "windows/UI_Menu.h"
#include "windows/UI_Rate.h"
#include "windows/UI_Rules.h"
#include "windows/UI_Setting.h"
#include "windows/UI_Shop.h"

// The strings are lookup keys, not just labels: the closeWindow hook checks them in
// WindowRegistry, and MainController opens "UI_Rate" by its string. Renaming one means changing
// such callers too.
void RegisterGameWindows() {
  RegisterWindow<UI_Loading>("UI_Loading");
  RegisterWindow<UI_ADMask>("UI_ADMask");
  RegisterWindow<UI_GetToken>("UI_GetToken");
  RegisterWindow<UI_Menu>("UI_Menu");
  RegisterWindow<GameSet>("GameSet");
  RegisterWindow<UI_Wheel>("UI_Wheel");
  RegisterWindow<UI_CashWheel>("UI_CashWheel");
  RegisterWindow<UI_DrawBox>("UI_DrawBox");
  RegisterWindow<UI_GetKey>("UI_GetKey");
  RegisterWindow<UI_GiftBox>("UI_GiftBox");
  RegisterWindow<UI_Giveaways>("UI_Giveaways");
  RegisterWindow<UI_Setting>("UI_Setting");
  RegisterWindow<UI_Shop>("UI_Shop");
  RegisterWindow<UI_Rules>("UI_Rules");
  RegisterWindow<UI_Rate>("UI_Rate");
  RegisterWindow<UI_FBLogin>("UI_FBLogin");
  RegisterWindow<UI_Guide>("UI_Guide");
  UI_FBLogin::SetLoginStarter(MainController::StartFacebookLogin);
  InstallCashOutServices();
  RegisterWindow<UI_PigReward>("UI_PigReward");
  RegisterWindow<UI_MultiplicityReward>("UI_MultiplicityReward");
  RegisterWindow<UI_GetCash>("UI_GetCash");
  RegisterWindow<UI_FiveCash>("UI_FiveCash");
  RegisterWindow<UI_GetReward>("UI_GetReward");
  RegisterWindow<UI_AutoGet>("UI_AutoGet");
  InstallRewardPopupServices();
  UI_Giveaways::InstallPeriodRefresh(CashOutTaskManager::Instance().RefreshGiveaways);
  // The loading and settings windows reach the test panel through these.
  LaterServices& later = LaterServices::Instance();
  // A slot that is already filled keeps its function, so a hook installed earlier wins and a
  // second registration changes nothing here.
  if (!later.openGameSet) later.openGameSet = GameSet::Open;
  if (!later.isShowGameSet) later.isShowGameSet = GameSet::IsShowing;
}

// Has to run before a template naming one of these types is built, which is why MainController
// calls it ahead of UIManager::Init.
void RegisterGameComponents() {
  LanguageLabel::RegisterTemplateType();
  LanguageComponent::RegisterTemplateType();
  GameUtil::RegisterComponents();
  RegisterSlotComponents();
  RegisterWinShowComponents();
  RegisterAdComponents();
  GiveawaysBtn::RegisterTemplateType();
  FbBtn::RegisterTemplateType();
  GuideMask::RegisterTemplateType();
  RegisterCashOutComponents();
}

engine::GameObject& LaunchGame(engine::Engine& engine) {
  engine::GameObject& root = engine.scene().CreateObject("UICanvas");
  // MainController ignores presses while its own object has no Canvas, so the two belong on the
  // same object.
  root.AddComponent<engine::Canvas>();
  InstallAnalyticsServices();
  InstallAdServices();
  // Attached after both installs, so what they set up is in place when the controller starts and
  // puts its fallbacks into LaterServices slots that are still empty.
  root.AddComponent<MainController>();
  return root;
}

std::string StartTemplatesProblem(engine::Engine& engine) {
  // Stops at the first unusable template: if both are broken, only UI_Loading is named. The log
  // capture lives for one pass, so lines logged for UI_Loading are not blamed on UI_Menu.
  for (const char* name : {"UI_Loading", "UI_Menu"}) {
    // The asset database says what is wrong; it becomes part of the one line.
    engine::LogCapture details;
    const auto loaded = engine.assets().LoadTemplate(name);
    // Parsing is not enough: a template whose root is an array or a plain value also counts as
    // unusable.
    if (loaded && loaded->root.is_object()) continue;
    std::string why = loaded ? "its root is not an object" : "it is missing or not valid JSON";
    // The first captured log line replaces the general reason; with nothing captured, a missing
    // UI_Menu reads "... "UI_Menu" is unusable (it is missing or not valid JSON)".
    if (!details.Lines().empty()) why = details.Lines().front().text;
    return std::string("the game cannot start: the window template \"") + name + "\" is unusable (" + why + ")";
  }
  return {};
}

void UseBackend(const BackendEndpoints& endpoints) {
  GameUtil::SetLocationServer(endpoints.LocationBase());
  GameConfig::SetProductServer(endpoints.ProductInfoBase());
}

// The tests run in order and the first match decides: a key refused by its receiver is not offered
// to the next one.
bool SetGameScenario(std::string_view key, std::string_view value) {
  if (sdk::IsServiceScenarioKey(key)) {
    std::string refused;
    if (sdk::SetServiceScenario(key, value, refused)) return true;
    Log::Error(refused);
    return false;
  }
  if (key.starts_with("cashout.")) return SetCashOutScenario(key, value);
  if (sdk::AdScenario::IsAdKey(key)) {
    std::string refused;
    if (sdk::MaxSdk::Instance().SetScenario(key, value, refused)) return true;
    Log::Error(refused);
    return false;
  }
  if (!key.starts_with("backend.")) return false;
  BackendEndpoints* endpoints = BackendEndpoints::CurrentMutable();
  // This text stands when there are no current endpoints, because the && below then skips
  // SetScenario; otherwise SetScenario receives it to fill in its own reason.
  std::string why = "the game has no back-end endpoints";
  if (endpoints && endpoints->SetScenario(key, value, why)) return true;
  Log::Error(why);
  return false;
}

// The hooks capture nothing and look up the singletons when called, so they can be made before the
// game starts. findWindow needs a current engine once it reaches the scene roots.
ScriptDriver::GameHooks MakeGameScriptHooks() {
  ScriptDriver::GameHooks hooks;
  hooks.setScenario = SetGameScenario;
  hooks.dumpPlayer = []() -> nlohmann::ordered_json {
    const GameData* data = PlayerDataManager::Instance().Data();
    // Before the start has loaded the player record, the dump is JSON null rather than an empty
    // object.
    if (!data) return nullptr;
    return data->ToJson();
  };
  hooks.dumpWindows = []() -> nlohmann::ordered_json {
    const UIManager& ui = UIManager::Instance();
    // Made an array explicitly, so that with no window open "layers" is [] and not null.
    nlohmann::ordered_json layers = nlohmann::ordered_json::array();
    for (UILayer layer : kAllUILayers) {
      std::vector<std::string> windows = ui.ActiveWindows(layer);
      if (windows.empty()) continue;
      // Both inner pairs begin with a string, so nlohmann reads the nested braces as an object
      // with two keys, not as an array of arrays.
      layers.push_back({{"layer", std::string(EnumName(layer))}, {"windows", windows}});
    }
    return {{"layers", layers}, {"queued", ui.QueuedWindows()}};
  };
  hooks.closeWindow = [](std::string_view windowClass) {
    // False means only that the class name is not registered. A registered window that has no
    // instance or is not open gives true, since there is nothing left to close.
    if (!WindowRegistry::Instance().Find(windowClass)) return false;
    const UIManager& ui = UIManager::Instance();
    UIView* window = ui.GetWindow(std::string(windowClass));
    if (!window) return true;
    // Open means on its layer's stack: a window already leaving (its hide
    // animation still on screen) is not closed a second time. It leaves at
    // once, without its hide animation, so the next tap finds the screen free.
    const std::vector<std::string> open = ui.ActiveWindows(window->Layer());
    if (std::ranges::find(open, window->ClassName()) != open.end()) window->CloseNow();
    return true;
  };
  hooks.findWindow = [](std::string_view windowClass) -> engine::GameObject* {
    // A window instance that exists but is inactive does not count as found; the search then goes
    // on among the scene roots, by object name and without looking at their children. The returned
    // pointer is borrowed from its owner, so it should not be kept beyond the object's life.
    UIView* window = UIManager::Instance().GetWindow(std::string(windowClass));
    if (window && window->gameObject().activeInHierarchy()) return &window->gameObject();
    // The scene roots outside the interface (the tips, a shown ad's card).
    for (const auto& root : engine::Engine::Current().scene().Roots())
      if (root->name() == windowClass && root->activeInHierarchy()) return root.get();
    return nullptr;
  };
  return hooks;
}
