#include "cashout/CashOutServices.h"

#include "cashout/CashOutTaskManager.h"
#include "core/LaterServices.h"
#include "player/PlayerDataManager.h"

void InstallCashOutServices() {
  LaterServices& later = LaterServices::Instance();
  later.initCashOutTasks = [] { CashOutTaskManager::Instance().LoadTasks(); };
  later.saveCashOutTasks = [] { CashOutTaskManager::Instance().SaveTasks(); };
  later.cashMaxIndex = [] { return CashOutTaskManager::CashMaxIndex(); };
  later.advanceCashOutTasks = [](int hours) { CashOutTaskManager::Instance().AdvanceTimes(hours); };
  PlayerDataManager::Instance().SetCashOutHooks(&CashOutTaskManager::Instance());
}
