#pragma once
// Puts the cash-out room into the game: fills its later-service slots (task
// loading and saving, the progress code, the test panel's shortcut), hands
// the task manager to the player record as its cash-out hooks, and registers
// the cash-out windows and the main screen's cash-out parts.

void InstallCashOutServices();

// Enters the main screen's cash-out parts (CashOutBtn, CashTipsUI,
// PaypalIconAnim) as template component types; with the other component
// types, before any template is built.
void RegisterCashOutComponents();
