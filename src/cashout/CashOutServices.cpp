/*
 * Connects the cash-out code to the rest of the game in two separate steps, one for component
 * types and one for services and windows. Installing loads no tasks: the lambdas reach the task
 * manager when they are called, and the record is read once initCashOutTasks runs. Until then the
 * manager's checks return early and saving writes no task record.
 */
#include "cashout/CashOutServices.h"

#include "cashout/CashOutBtn.h"
#include "cashout/CashOutTaskManager.h"
#include "cashout/CashTipsUI.h"
#include "cashout/PaypalIconAnim.h"
#include "cashout/UI_AmazonCashOut.h"
#include "cashout/UI_CashCashOut.h"
#include "cashout/UI_CashOutAnyState.h"
#include "cashout/UI_CashOutHelp.h"
#include "cashout/UI_GoldCashOut.h"
#include "cashout/UI_NewPlayerActive.h"
#include "cashout/UI_NewPlayerAmazonTask.h"
#include "cashout/UI_NewPlayerEditInfo.h"
#include "core/LaterServices.h"
#include "engine/assets/ComponentRegistry.h"
#include "player/PlayerDataManager.h"
#include "ui/WindowRegistry.h"

namespace {

void RegisterCashOutWindows() {
  RegisterWindow<UI_CashOutAnyState>("UI_CashOutAnyState");
  RegisterWindow<UI_CashCashOut>("UI_CashCashOut");
  RegisterWindow<UI_GoldCashOut>("UI_GoldCashOut");
  RegisterWindow<UI_AmazonCashOut>("UI_AmazonCashOut");
  RegisterWindow<UI_CashOutHelp>("UI_CashOutHelp");
  RegisterWindow<UI_NewPlayerActive>("UI_NewPlayerActive");
  RegisterWindow<UI_NewPlayerEditInfo>("UI_NewPlayerEditInfo");
  RegisterWindow<UI_NewPlayerAmazonTask>("UI_NewPlayerAmazonTask");
}

}  // namespace

void RegisterCashOutComponents() {
  engine::ComponentRegistry::Register<CashOutBtn>("CashOutBtn");
  engine::ComponentRegistry::Register<CashTipsUI>("CashTipsUI");
  engine::ComponentRegistry::Register<PaypalIconAnim>("PaypalIconAnim");
}

void InstallCashOutServices() {
  LaterServices& later = LaterServices::Instance();
  later.initCashOutTasks = [] { CashOutTaskManager::Instance().LoadTasks(); };
  later.saveCashOutTasks = [] { CashOutTaskManager::Instance().SaveTasks(); };
  later.cashMaxIndex = [] { return CashOutTaskManager::CashMaxIndex(); };
  // Moves item deadlines back, so 2 makes each timed stage end two hours sooner.
  later.advanceCashOutTasks = [](int hours) { CashOutTaskManager::Instance().AdvanceTimes(hours); };
  // The player record gets a pointer to the singleton, not a copy, so both work on the same tasks.
  PlayerDataManager::Instance().SetCashOutHooks(&CashOutTaskManager::Instance());
  RegisterCashOutWindows();
}
