#pragma once
// Every row record of the game's data tables.

#include "data/BingoGameRecords.h"
#include "data/CashOutRecords.h"
#include "data/CountryRecords.h"
#include "data/DailyTaskRecords.h"
#include "data/DrawRewardRecords.h"
#include "data/GameplayRecords.h"
#include "data/PreUIConfigRecords.h"
#include "data/ShopRecords.h"
#include "data/StatisticsRecords.h"
#include "data/UserGroupRecords.h"
