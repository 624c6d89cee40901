/*
 * Turns JSON descriptions of states, tracks, events and transitions into motion on an object and
 * its children, and writes them back as JSON. ReadProperties fills the state and transition lists,
 * with keys and events sorted by time, which playback relies on. Advance then drives the clock: it
 * looks for a triggered transition, moves the time, poses targets through Apply and calls hooks
 * through FireEvents. States are entered through Play and then Enter, whether OnEnable, a
 * transition or a caller asks. A hook may call Play in mid-step, so entries_ counts entries and
 * lets the interrupted step notice and stop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/Graphic.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

struct PropertyName {
  Animator::Property property;
  const char* name;
};
// One table serves reading and writing, so a name that parses is written back the same. A new
// property also needs a case in ParseValue, WriteValue and ApplyTrack.
constexpr PropertyName kProperties[] = {
    {Animator::Property::Position, "position"}, {Animator::Property::Scale, "scale"},
    {Animator::Property::Rotation, "rotation"}, {Animator::Property::Alpha, "alpha"},
    {Animator::Property::Color, "color"},       {Animator::Property::Active, "active"},
};

const char* NameOf(Animator::Property property) {
  for (const auto& p : kProperties)
    if (p.property == property) return p.name;
  return "?";
}

bool ParseProperty(const std::string& name, Animator::Property& out) {
  for (const auto& p : kProperties)
    if (name == p.name) {
      out = p.property;
      return true;
    }
  return false;
}

// Checks the JSON types before it writes, so out is untouched when the result is false.
// Single-value properties fill only out[0]; the other slots of a fresh Key stay 0.
bool ParseValue(Animator::Property property, const nlohmann::json& v, float out[4]) {
  switch (property) {
    case Animator::Property::Position:
    case Animator::Property::Scale: {
      if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
      for (const auto& n : v)
        if (!n.is_number()) return false;
      out[0] = v[0].get<float>();
      out[1] = v[1].get<float>();
      // A missing z means no offset for a position but unchanged depth for a scale: [2, 3] becomes
      // (2, 3, 0) or (2, 3, 1).
      out[2] = v.size() > 2 ? v[2].get<float>() : (property == Animator::Property::Scale ? 1.f : 0.f);
      return true;
    }
    case Animator::Property::Rotation:
    case Animator::Property::Alpha:
      if (!v.is_number()) return false;
      out[0] = v.get<float>();
      return true;
    case Animator::Property::Active:
      if (!v.is_boolean()) return false;
      out[0] = v.get<bool>() ? 1.f : 0.f;
      return true;
    case Animator::Property::Color: {
      Color c;
      if (v.is_string()) {
        if (!Color::FromHex(v.get_ref<const std::string&>().c_str(), c)) return false;
      } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (const auto& n : v)
          if (!n.is_number()) return false;
        c = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.f};
      } else {
        return false;
      }
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = c.a;
      return true;
    }
  }
  return false;
}

// Writes the full form whatever was read: a position given as [5, 6] comes back as [5, 6, 0] and a
// hex colour as four numbers, both of which ParseValue accepts.
nlohmann::json WriteValue(Animator::Property property, const float v[4]) {
  switch (property) {
    case Animator::Property::Position:
    case Animator::Property::Scale:
      return {v[0], v[1], v[2]};
    case Animator::Property::Rotation:
    case Animator::Property::Alpha:
      return v[0];
    case Animator::Property::Active:
      return v[0] > 0.5f;
    case Animator::Property::Color:
      return {v[0], v[1], v[2], v[3]};
  }
  return nullptr;
}

}  // namespace

// Rebuilds both lists from nothing, while defaultState and playOnEnable keep their values when
// their key is absent. A bad entry is reported and skipped and reading goes on, so one bad key
// costs that key and not its track.
void Animator::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  states_.clear();
  transitions_.clear();
  for (auto it = props.begin(); it != props.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "defaultState") {
      if (v.is_string())
        defaultState = v.get<std::string>();
      else
        errors.Add(key, "must be a state name");
    } else if (key == "playOnEnable") {
      if (v.is_boolean())
        playOnEnable = v.get<bool>();
      else
        errors.Add(key, "must be true or false");
    } else if (key == "states") {
      if (!v.is_array()) {
        errors.Add(key, "must be a list of states");
        continue;
      }
      for (const auto& s : v) {
        State state;
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
          errors.Add(key, "every state needs a \"name\"");
          continue;
        }
        state.name = s["name"].get<std::string>();
        const std::string where = "states." + state.name;
        if (s.contains("length")) {
          if (s["length"].is_number() && s["length"].get<float>() >= 0)
            state.length = s["length"].get<float>();
          else
            errors.Add(where + ".length", "must be a number of seconds");
        }
        if (s.contains("loop")) state.loop = s["loop"].is_boolean() && s["loop"].get<bool>();
        if (s.contains("tracks") && s["tracks"].is_array()) {
          for (const auto& t : s["tracks"]) {
            Track track;
            if (!t.is_object() || !t.contains("property") || !t["property"].is_string() ||
                !ParseProperty(t["property"].get<std::string>(), track.property)) {
              errors.Add(where + ".tracks", "unknown or missing \"property\"");
              continue;
            }
            if (t.contains("path") && t["path"].is_string()) track.path = t["path"].get<std::string>();
            if (t.contains("keys") && t["keys"].is_array())
              for (const auto& k : t["keys"]) {
                // Hides the outer key, the property name, inside this loop; errors here are
                // therefore filed under where.
                Key key;
                if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !ParseValue(track.property, k[1], key.value)) {
                  errors.Add(where + ".tracks", std::string("a key of \"") + NameOf(track.property) +
                                                    "\" is not [time, value]");
                  continue;
                }
                key.time = k[0].get<float>();
                track.keys.push_back(key);
              }
            // ApplyTrack searches the keys by halving and Length reads the last one, so both need
            // time order. The sort is stable so that two keys at the same time keep their template
            // order, which makes a sudden jump possible.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const Key& a, const Key& b) { return a.time < b.time; });
            state.tracks.push_back(std::move(track));
          }
        }
        if (s.contains("events") && s["events"].is_array()) {
          for (const auto& e : s["events"]) {
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("hook") ||
                !e["hook"].is_string()) {
              errors.Add(where + ".events", "every event is {\"time\": seconds, \"hook\": name}");
              continue;
            }
            state.events.push_back({e["time"].get<float>(), e["hook"].get<std::string>()});
          }
          // Events fire in list order, so those due in the same step must be in time order; events
          // at equal times keep their template order.
          std::stable_sort(state.events.begin(), state.events.end(),
                           [](const Event& a, const Event& b) { return a.time < b.time; });
        }
        states_.push_back(std::move(state));
      }
    } else if (key == "transitions") {
      if (!v.is_array()) {
        errors.Add(key, "must be a list of transitions");
        continue;
      }
      for (const auto& t : v) {
        if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") ||
            !t["to"].is_string()) {
          errors.Add(key, "every transition needs \"from\" and \"to\"");
          continue;
        }
        Transition transition{t["from"].get<std::string>(), t["to"].get<std::string>(), {}};
        if (t.contains("trigger") && t["trigger"].is_string()) transition.trigger = t["trigger"].get<std::string>();
        transitions_.push_back(std::move(transition));
      }
    } else {
      errors.Add(key, "unknown property");
    }
  }
  // Names are checked only after the loop, because defaultState and transitions may be read before
  // the states they name. An unknown name is reported but kept.
  for (const Transition& t : transitions_) {
    if (!FindState(t.to)) errors.Add("transitions", "no state \"" + t.to + "\"");
    if (t.from != "*" && !FindState(t.from)) errors.Add("transitions", "no state \"" + t.from + "\"");
  }
  if (!defaultState.empty() && !FindState(defaultState)) errors.Add("defaultState", "no state \"" + defaultState + "\"");
}

// Leaves out values that equal the defaults (no default state, playOnEnable true, length 0, no
// loop), since reading a fresh animator without them gives the same result.
void Animator::WriteProperties(nlohmann::json& props) const {
  if (!defaultState.empty()) props["defaultState"] = defaultState;
  if (!playOnEnable) props["playOnEnable"] = false;
  nlohmann::json states = nlohmann::json::array();
  for (const State& s : states_) {
    nlohmann::json state{{"name", s.name}};
    if (s.length > 0) state["length"] = s.length;
    if (s.loop) state["loop"] = true;
    nlohmann::json tracks = nlohmann::json::array();
    for (const Track& t : s.tracks) {
      nlohmann::json keys = nlohmann::json::array();
      for (const Key& k : t.keys) keys.push_back({k.time, WriteValue(t.property, k.value)});
      tracks.push_back({{"path", t.path}, {"property", NameOf(t.property)}, {"keys", keys}});
    }
    state["tracks"] = tracks;
    nlohmann::json events = nlohmann::json::array();
    for (const Event& e : s.events) events.push_back({{"time", e.time}, {"hook", e.hook}});
    state["events"] = events;
    states.push_back(state);
  }
  props["states"] = states;
  nlohmann::json transitions = nlohmann::json::array();
  for (const Transition& t : transitions_) {
    nlohmann::json j{{"from", t.from}, {"to", t.to}};
    if (!t.trigger.empty()) j["trigger"] = t.trigger;
    transitions.push_back(j);
  }
  props["transitions"] = transitions;
}

// The first of two states with the same name wins. The pointer leads into states_, so it must not
// be kept across a ReadProperties call.
const Animator::State* Animator::FindState(const std::string& name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::SetHook(const std::string& name, std::function<void()> hook) {
  // An empty function is removed rather than stored, so FireEvents sees the hook as missing
  // instead of calling an empty std::function, which would throw.
  if (hook)
    hooks_[name] = std::move(hook);
  else
    hooks_.erase(name);
}

// Triggers form a set: setting one twice before it is used still gives one transition. Entering a
// state does not clear them.
void Animator::SetTrigger(const std::string& trigger) { triggers_.insert(trigger); }

void Animator::ResetTrigger(const std::string& trigger) { triggers_.erase(trigger); }

bool Animator::Play(const std::string& name) {
  const State* state = FindState(name);
  if (!state) {
    PlatformLog::Write(LogSeverity::Error, "Animator: no state \"" + name + "\" on " + gameObject().name());
    return false;
  }
  Enter(*state);
  return true;
}

// A given length wins even when keys or events lie beyond it, and those are then not reached.
// Without one, keys ending at 0.5 and an event at 0.7 give 0.7; a state with neither has length 0.
float Animator::Length(const State& state) {
  if (state.length > 0) return state.length;
  float end = 0;
  for (const Track& t : state.tracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (const Event& e : state.events) end = std::max(end, e.time);
  return end;
}

// The name, clock and entry count are set before any hook runs, so a hook at time 0 sees the new
// state already posed and may itself call Play.
void Animator::Enter(const State& state) {
  current_ = state.name;
  time_ = 0;
  ++entries_;
  Apply(state, 0);
  FireEvents(state, -1, 0);
}

void Animator::FireEvents(const State& state, float from, float to) {
  // The count is compared rather than the state name, because a hook may play the same state again
  // and the name would not change.
  const unsigned entry = entries_;
  for (const Event& e : state.events) {
    // The open lower end keeps an event from firing twice when one step ends exactly on its time
    // and the next starts there. A negative from drops that bound, so events at 0 are included.
    const bool due = from < 0 ? e.time <= to : (e.time > from && e.time <= to);
    if (!due) continue;
    auto hook = hooks_.find(e.hook);
    if (hook == hooks_.end()) {
      if (missingHooksReported_.insert(e.hook).second)
        PlatformLog::Write(LogSeverity::Warning, "Animator: nothing receives \"" + e.hook + "\" on " + gameObject().name());
      continue;
    }
    std::function<void()> call = hook->second;  // the hook may replace itself
    call();
    if (entries_ != entry) return;  // the hook moved the animator on
  }
}

void Animator::Advance(float dt) {
  if (current_.empty()) return;
  // Triggers are tested before the clock moves. A state entered here stays at time 0 for this
  // step, and dt is not carried into it.
  if (TakeTransition(false)) return;
  const State* state = FindState(current_);
  if (!state) return;
  const unsigned entry = entries_;
  const float length = Length(*state);
  float from = time_;
  float to = time_ + std::max(dt, 0.f);

  if (state->loop && length > 0) {
    // Each pass finishes one turn, so a long step skips no events. With length 2, time 1.9 and dt
    // 0.3, to is 2.2: events in (1.9, 2] fire, to becomes 0.2, events from 0 to 0.2 fire, and the
    // pose is taken at 0.2.
    while (to > length) {
      FireEvents(*state, from, length);
      if (entries_ != entry) return;
      to -= length;
      from = -1;  // events at 0 fire again with every turn
      if (to <= length) {
        time_ = to;
        FireEvents(*state, -1, to);
        if (entries_ != entry) return;
        Apply(*state, time_);
        return;
      }
    }
    // Reached only when the step stays within the current turn, so from is still the old time.
    time_ = to;
    FireEvents(*state, from, to);
    if (entries_ != entry) return;
    Apply(*state, time_);
    return;
  }

  // Pose and events stop exactly at the end, so a key or event at the full length is still
  // reached. The clock itself is not clamped and StateTime keeps growing.
  const float clamped = std::min(to, length);
  time_ = to;
  // Once the end has been applied, the pose is no longer written, so other code can move the
  // targets while the state rests. The second test lets a state of length 0 through, whose clock
  // starts at its end.
  if (from < length || (from == 0 && length == 0)) {
    Apply(*state, clamped);
    FireEvents(*state, from, clamped);
    if (entries_ != entry) return;
  }
  // Asked again on each later step while the state rests at its end, until a transition is taken.
  if (to >= length) TakeTransition(true);
}

// The first usable transition in list order wins. Returns true only if a state was really entered;
// with an unknown target Play logs and returns false, and Advance carries on with the current
// state.
bool Animator::TakeTransition(bool stateEnded) {
  for (const Transition& t : transitions_) {
    const bool fromHere = t.from == current_ || t.from == "*";
    if (!fromHere) continue;
    if (!t.trigger.empty()) {
      // Erasing is both the test and the use: 0 removed means the trigger was not set. It is
      // reached only for a transition that matches the current state, so others leave the trigger
      // waiting.
      if (triggers_.erase(t.trigger) == 0) continue;
      return Play(t.to);
    }
    // Without the second test, a "*" transition would restart its own target each time that state
    // ended. An explicit transition from a state to itself is still allowed.
    if (stateEnded && !(t.from == "*" && t.to == current_)) {
      const State* state = FindState(current_);
      // Matters for a looping state of length 0, which Advance handles on the path for states that
      // end.
      if (state && state->loop) continue;
      return Play(t.to);
    }
  }
  return false;
}

void Animator::Apply(const State& state, float time) {
  for (const Track& track : state.tracks) ApplyTrack(track, time);
}

GameObject* Animator::Target(const std::string& path) {
  if (path.empty() || path == ".") return &gameObject();
  return gameObject().Find(path);
}

void Animator::ApplyTrack(const Track& track, float time) {
  if (track.keys.empty()) return;
  GameObject* target = Target(track.path);
  if (!target) return;
  float v[4];
  // Finds the first key later than time, so the key before it is the last one at or before time.
  // Of several keys at the same time, the last counts.
  const auto next = std::upper_bound(track.keys.begin(), track.keys.end(), time,
                                     [](float t, const Key& k) { return t < k.time; });
  // Before the first key and after the last there is nothing to blend, so the nearest key is held.
  // Active is always held, as a blend of 0 and 1 would switch halfway between keys.
  if (track.property == Property::Active || next == track.keys.begin() || next == track.keys.end()) {
    const Key& held = next == track.keys.begin() ? track.keys.front() : *(next - 1);
    std::copy(held.value, held.value + 4, v);
  } else {
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    // With alpha keys [0, 0] and [0.2, 1], time 0.05 gives f = 0.25 and alpha 0.25.
    const float f = span > 0 ? (time - a.time) / span : 1;
    for (int i = 0; i < 4; ++i) v[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
  }
  RectTransform& t = target->transform();
  switch (track.property) {
    case Property::Position:
      t.SetLocalPosition({v[0], v[1], v[2]});
      break;
    case Property::Scale:
      t.SetLocalScale({v[0], v[1], v[2]});
      break;
    // Only z is replaced; x and y keep their current angles. Degrees are blended as plain numbers,
    // so keys 350 and 10 turn back through 180 and not the short way over 360.
    case Property::Rotation: {
      Vec3 e = t.localEulerAngles();
      e.z = v[0];
      t.SetLocalEulerAngles(e);
      break;
    }
    case Property::Alpha:
      if (auto* group = target->GetComponent<CanvasGroup>())
        group->SetAlpha(v[0]);
      else if (auto* graphic = target->GetComponent<Graphic>())
        graphic->SetAlpha(v[0]);
      break;
    case Property::Color:
      if (auto* graphic = target->GetComponent<Graphic>()) graphic->SetColor({v[0], v[1], v[2], v[3]});
      break;
    case Property::Active:
      if (target != &gameObject()) target->SetActive(v[0] > 0.5f);  // the animator never switches itself off
      break;
  }
}

void Animator::OnEnable() {
  if (!playOnEnable) return;
  // Without a default state the first in the list plays. The FindState test below keeps an unknown
  // default from being logged by Play at each enable.
  const std::string first = !defaultState.empty() ? defaultState : (states_.empty() ? "" : states_.front().name);
  if (!first.empty() && FindState(first)) Play(first);
}

void Animator::Update() {
  if (Engine::HasCurrent()) Advance(Engine::Current().time().deltaTime());
}

}  // namespace engine
