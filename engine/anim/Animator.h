#pragma once
// Plays named animation states on an interface branch, all described as
// template data, so a window gets its entry, idle and exit motion without
// code of its own:
//
//   {"type": "Animator", "defaultState": "show",
//    "states": [
//      {"name": "show", "length": 0.5,
//       "tracks": [{"path": "Panel", "property": "scale", "keys": [[0, [0.3, 0.3, 1]], [0.5, [1, 1, 1]]]},
//                  {"path": "Panel", "property": "alpha", "keys": [[0, 0], [0.2, 1]]}],
//       "events": [{"time": 0.1, "hook": "OpenSound"}]},
//      {"name": "idle", "length": 2, "loop": true, "tracks": [...]},
//      {"name": "hide", "length": 0.4, "tracks": [...], "events": [{"time": 0.4, "hook": "OnEnd"}]}],
//    "transitions": [{"from": "show", "to": "idle"},
//                    {"from": "*", "to": "hide", "trigger": "hide"}]}
//
// Tracks: "path" is a child path from the animator's object ("" for the
// object itself); "property" is one of "position" (local, [x, y, z]),
// "scale" ([x, y, z]), "rotation" (z degrees), "alpha" (the object's
// CanvasGroup, else its graphic's colour alpha), "color" ("#RRGGBB(AA)" or
// [r, g, b, a] on its graphic) and "active" (true/false, held until the next
// key). Values are blended linearly between keys and held outside them.
//
// Transitions: one without a trigger leaves a state when it has played to its
// end (looping states never end by themselves); one with a trigger leaves as
// soon as the trigger is set. "from": "*" matches every state. A trigger
// stays set until a transition uses it or it is reset, as a caller expects
// when it sets one just before the state that takes it begins.
//
// Events call hooks by name that the owning window registers
// (SetHook("OnEnd", ...)). An event fires once each time the state's clock
// passes its time (an event at 0 fires on entering the state). A missing hook
// is logged once per name. Time is game time (it slows with the time scale).

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class Animator : public Behaviour {
 public:
  enum class Property { Position, Scale, Rotation, Alpha, Color, Active };

  struct Key {
    float time = 0;
    float value[4] = {0, 0, 0, 0};  // x y z / r g b a / single value in [0]
  };
  struct Track {
    std::string path;
    Property property = Property::Position;
    std::vector<Key> keys;
  };
  struct Event {
    float time = 0;
    std::string hook;
  };
  struct State {
    std::string name;
    float length = 0;  // seconds; 0: the end of its last key or event
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;
  };
  struct Transition {
    std::string from;  // a state name or "*"
    std::string to;
    std::string trigger;  // empty: at the end of the state
  };

  std::string_view TypeName() const override { return "Animator"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // Registers (or replaces; empty removes) the receiver of an event hook.
  void SetHook(const std::string& name, std::function<void()> hook);
  // Enters a state from its start; false (logged) when there is none by that name.
  bool Play(const std::string& state);
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  bool IsTriggerSet(const std::string& trigger) const { return triggers_.count(trigger) > 0; }

  // Advances the clock by dt seconds (Update does this with the frame's time).
  void Advance(float dt);

  const std::string& CurrentState() const { return current_; }
  float StateTime() const { return time_; }
  const std::vector<State>& States() const { return states_; }
  const State* FindState(const std::string& name) const;
  // Plays the default state when enabled (as on wake), default true.
  bool playOnEnable = true;
  std::string defaultState;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Enter(const State& state);
  // Fires the events in (from, to], and at 0 when from is negative.
  void FireEvents(const State& state, float from, float to);
  void Apply(const State& state, float time);
  void ApplyTrack(const Track& track, float time);
  bool TakeTransition(bool stateEnded);
  static float Length(const State& state);
  GameObject* Target(const std::string& path);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, std::function<void()>> hooks_;
  std::set<std::string> triggers_;
  std::set<std::string> missingHooksReported_;
  std::string current_;
  float time_ = 0;
  // Entering a state from inside a hook restarts the walk through events.
  unsigned entries_ = 0;
};

}  // namespace engine
