/*
 * Keeps one shared pointer to the table manager without owning it, so the manager must outlive its
 * use through Get.
 */
#include "data/GameTables.h"

namespace {
const EEDataManager* gTables = nullptr;
}

void GameTables::Set(const EEDataManager* tables) { gTables = tables; }

const EEDataManager* GameTables::Get() { return gTables; }
