#pragma once
// The analytics room's start: fills its slots of LaterServices (attribution
// start, event tracker set-up, social login, push, the start report, the
// touch and progress watch, window show and close, the save step, the pack
// reports, the review question, the custom ad adapters, the attribution
// status). The application calls this once, before the start sequence runs. A slot
// already set (a test's recorder) is kept.

void InstallAnalyticsServices();
