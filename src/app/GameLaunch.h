#pragma once
// Starting the game in an engine: the interface root (a canvas) carrying the
// application controller, which runs the start at its first frame; the
// central list of window classes; and the game's hooks of the automation
// driver.

#include <string>
#include <string_view>

#include "app/ScriptDriver.h"

class BackendEndpoints;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// Registers every window class of the game under its name (once is enough;
// registering again does no harm).
void RegisterGameWindows();

// Enters the game's behaviours in the engine's component registry, so
// templates can name them.
void RegisterGameComponents();

// Installs the ad services, then creates the interface root "UICanvas" with
// its Canvas and the MainController; the game starts at the next frame.
engine::GameObject& LaunchGame(engine::Engine& engine);

// The windows the start cannot do without: the loading window, then the main
// screen it hands over to. Empty when both templates load as object trees;
// otherwise one line naming the template and what is wrong with it, so the
// program can stop at once instead of running without a screen.
std::string StartTemplatesProblem(engine::Engine& engine);

// Points the game's requests at the back-end: the country lookup asks its
// location server. Called before the game starts.
void UseBackend(const BackendEndpoints& endpoints);

// A scenario value of the game (the back-end's backend.* values, the ad
// networks' ads.* values); false, with
// the reason logged, for an unknown key or a bad value.
bool SetGameScenario(std::string_view key, std::string_view value);

// `dump player`, `dump windows`, `findWindow` and the scenario values for
// the automation driver.
ScriptDriver::GameHooks MakeGameScriptHooks();
