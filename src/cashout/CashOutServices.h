#pragma once
// Puts the cash-out room into the game: fills its later-service slots (task
// loading and saving, the progress code, the test panel's shortcut) and hands
// the task manager to the player record as its cash-out hooks.

void InstallCashOutServices();
