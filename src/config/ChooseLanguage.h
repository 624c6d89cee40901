#pragma once
// Which language the game speaks on this device: the system language picks
// one of the game's languages (English for any it has no texts for), a few
// locale codes the system language cannot name pick Lao, Filipino and Hindi,
// and a tester's test mode overrides both with the stored test language.

#include <string_view>

#include "config/LanguageEnum.h"
#include "engine/device/SystemLanguage.h"

// The system language alone; every language without texts of its own gives English.
LanguageEnum LanguageOfSystem(engine::SystemLanguage system);

// The language of the device: the system language, then the locale code
// ("lo", "fil", "hi" or "hi-IN"), then the test panel's choice when its test
// mode is on (`testLanguage` outside the game's languages gives English).
LanguageEnum ChooseLanguage(engine::SystemLanguage system, std::string_view localeCode, bool testMode,
                            int testLanguage);
