#pragma once
// The game's table manager, as set by the application controller at start:
// the one place the rooms that read sheets without owning them (the player
// record's user group, the reward draws, the country lookup) find it.
// Null until set, and in tests that set none.

class EEDataManager;

class GameTables {
 public:
  static void Set(const EEDataManager* tables);
  static const EEDataManager* Get();
};
