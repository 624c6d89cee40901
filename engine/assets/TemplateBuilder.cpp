/*
 * Turns a JSON description into an object tree, or duplicates a live tree, with one short-lived
 * run object per call. Both runs work in two passes: a recursive Fill creates objects and
 * components and queues their references, then ResolveReferences assigns the queue once the whole
 * tree exists, so a reference may name an object that comes later. A build finds targets by
 * walking a text path; a copy finds them through a map from original objects to copied ones.
 * Problems inside the tree are logged under the run's prefix and the object's path, and work goes
 * on with the next item.
 */
#include "engine/assets/TemplateBuilder.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/log/PlatformLog.h"

namespace engine {
namespace {

using nlohmann::json;

// The keys every component entry may carry besides its own properties.
constexpr const char* kTypeKey = "type";
constexpr const char* kEnabledKey = "enabled";

// A reference field waiting for the second pass. The pointers are borrowed: the owner belongs to
// the tree being built and the field comes from the registered type, so both must stay in place
// until ResolveReferences has run.
struct PendingReference {
  Component* owner;
  const ReferenceField* field;
  std::string path;
  std::string where;  // "Button.targetGraphic", for messages
};

// The state of one build. root_ still points into the tree after BuildRoot has handed it to the
// caller, so a run is meant for a single build.
class BuildRun {
 public:
  BuildRun(const ComponentRegistry& registry, std::string prefix) : registry_(registry), prefix_(std::move(prefix)) {}

  void Error(const GameObject& at, const std::string& message) const {
    PlatformLog::Write(LogSeverity::Error, prefix_ + at.Path() + ": " + message);
  }
  // Logs one line per collected item: "x: bad" collected for "rect" comes out as "rect.x: bad".
  void Report(const GameObject& at, const std::string& what, const PropertyErrors& errors) const {
    for (const auto& item : errors.Items()) Error(at, what + "." + item);
  }

  // root_ must be set before ResolveReferences, where Walk uses it as the start of "/" paths and
  // as the limit for "..".
  std::unique_ptr<GameObject> BuildRoot(const json& node, const std::string& defaultName) {
    auto root = std::make_unique<GameObject>(ReadName(node, defaultName));
    root_ = root.get();
    Fill(*root, node);
    ResolveReferences();
    return root;
  }

 private:
  // Runs before the object exists, so a bad name cannot be logged with its path yet. The message
  // is parked in badName_, and the Fill of that same object must come next: reading another name
  // first could overwrite it or blame the wrong object.
  std::string ReadName(const json& node, const std::string& fallback) {
    auto it = node.find("name");
    if (it == node.end()) return fallback;
    if (it->is_string() && !it->get_ref<const std::string&>().empty()) return it->get<std::string>();
    badName_ = "name: expected a non-empty text, found " + it->dump();
    return fallback;
  }

  // Applies one JSON object to an object that already has its place in the tree, then recurses
  // into the children. The node must be a JSON object; Build checks that for the root and the loop
  // below for children. Faulty parts are logged and passed over, and the early return on a bad
  // "children" value loses nothing because children come last.
  void Fill(GameObject& object, const json& node) {
    if (!badName_.empty()) {
      Error(object, badName_);
      badName_.clear();
    }
    // Catches misspelt keys such as "childs", which the lookups below would pass over silently.
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& key = it.key();
      if (key != "name" && key != "active" && key != "rect" && key != "components" && key != "children")
        Error(object, "unknown field \"" + key + "\"");
    }
    if (auto it = node.find("active"); it != node.end()) {
      if (it->is_boolean())
        object.SetActive(it->get<bool>());
      else
        Error(object, "active: expected true or false, found " + it->dump());
    }
    if (auto it = node.find("rect"); it != node.end()) {
      if (it->is_object()) {
        PropertyErrors errors;
        object.transform().ReadProperties(*it, errors);
        Report(object, "rect", errors);
      } else {
        Error(object, "rect: expected an object, found " + it->dump());
      }
    }
    if (auto it = node.find("components"); it != node.end()) {
      if (it->is_array())
        for (size_t i = 0; i < it->size(); ++i) AddComponent(object, (*it)[i], i);
      else
        Error(object, "components: expected a list, found " + it->dump());
    }
    if (auto it = node.find("children"); it != node.end()) {
      if (!it->is_array()) {
        Error(object, "children: expected a list, found " + it->dump());
        return;
      }
      for (size_t i = 0; i < it->size(); ++i) {
        // A skipped entry leaves no gap: for [object, 5, object] the error names children[1], and
        // only two children are added.
        const json& child = (*it)[i];
        if (!child.is_object()) {
          Error(object, "children[" + std::to_string(i) + "]: expected an object, found " + child.dump());
          continue;
        }
        GameObject& built = object.AddChild(ReadName(child, "GameObject"));
        Fill(built, child);
      }
    }
  }

  // Splits an entry three ways: the enabled flag is applied at once, references are queued, and
  // the rest is gathered for the component to read itself.
  void AddComponent(GameObject& object, const json& entry, size_t index) {
    const std::string slot = "components[" + std::to_string(index) + "]";
    if (!entry.is_object()) {
      Error(object, slot + ": expected an object, found " + entry.dump());
      return;
    }
    auto typeIt = entry.find(kTypeKey);
    if (typeIt == entry.end() || !typeIt->is_string()) {
      Error(object, slot + ": needs a \"type\" text");
      return;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const ComponentType* type = registry_.Find(typeName);
    if (!type) {
      Error(object, "unknown component type \"" + typeName + "\"");
      return;
    }
    // Attached before its properties are read, so a component with bad properties still stays on
    // the object. ResolveReferences later relies on the owner having its game object.
    Component& component = object.AddComponent(type->create());

    // If targetGraphic is a reference field of the type, {"type": "Button", "enabled": false,
    // "targetGraphic": "Icon", "x": 1} leaves just {"x": 1} here.
    json props = json::object();
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      if (key == kTypeKey) continue;
      if (key == kEnabledKey) {
        ApplyEnabled(object, component, typeName, *it);
      } else if (const ReferenceField* field = type->FindReference(key)) {
        if (it->is_null()) continue;  // no reference: the component's default
        if (it->is_string())
          pending_.push_back({&component, field, it->get<std::string>(), typeName + "." + key});
        else
          Error(object, typeName + "." + key + ": expected a path to an object, found " + it->dump());
      } else {
        props[key] = *it;
      }
    }
    PropertyErrors errors;
    component.ReadProperties(props, errors);
    Report(object, typeName, errors);
  }

  // The component's class is checked before the value, so even "enabled": true is an error on
  // something that is not a Behaviour.
  void ApplyEnabled(GameObject& object, Component& component, const std::string& typeName, const json& value) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour)
      Error(object, typeName + ".enabled: this component cannot be disabled");
    else if (!value.is_boolean())
      Error(object, typeName + ".enabled: expected true or false, found " + value.dump());
    else
      behaviour->SetEnabled(value.get<bool>());
  }

  // Walks a reference path from the component's object; null when it leads
  // nowhere or out of the tree being built.
  GameObject* Walk(GameObject& from, std::string_view path) const {
    // An empty path stays on the component's own object, and "/" alone gives the root. From an
    // object under Panel, "../Label" steps up to Panel and asks it for Label. Empty and "."
    // segments change nothing, so "/Panel//Icon" equals "/Panel/Icon".
    GameObject* current = &from;
    if (!path.empty() && path.front() == '/') {
      current = root_;
      path.remove_prefix(1);
    }
    while (!path.empty() && current) {
      const size_t slash = path.find('/');
      const std::string_view segment = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      if (segment.empty() || segment == ".") continue;
      // Stepping up from the root gives null, which ends the loop whatever is left of the path.
      if (segment == "..")
        current = current == root_ ? nullptr : current->parent();
      else
        current = current->Find(segment);
    }
    return current;
  }

  // Tells two failures apart: a path that leads nowhere, and an object that lacks what the field
  // needs, which assign signals by returning false. Either way the remaining references are still
  // resolved.
  void ResolveReferences() {
    for (const auto& ref : pending_) {
      GameObject& from = ref.owner->gameObject();
      GameObject* target = Walk(from, ref.path);
      if (!target) {
        Error(from, ref.where + ": no object at \"" + ref.path + "\"");
        continue;
      }
      if (!ref.field->assign(*ref.owner, target))
        Error(from, ref.where + ": the object at \"" + ref.path + "\" has no " + ref.field->targetKind);
    }
    pending_.clear();
  }

  const ComponentRegistry& registry_;
  std::string prefix_;
  GameObject* root_ = nullptr;
  std::string badName_;  // a malformed "name", reported once the object exists and has a path
  std::vector<PendingReference> pending_;
};

// The state of one copy. It holds raw pointers to the originals from Fill until ResolveReferences,
// so the source tree must stay alive and unchanged during the call.
class CopyRun {
 public:
  CopyRun(const ComponentRegistry& registry, const GameObject& original)
      : registry_(registry), prefix_("Copy of \"" + original.Path() + "\": ") {}

  // The root is copied without a pending-destruction check; Fill applies that check to components
  // and children.
  std::unique_ptr<GameObject> CopyRoot(const GameObject& original) {
    auto root = std::make_unique<GameObject>(original.name());
    Fill(*root, original);
    ResolveReferences();
    return root;
  }

 private:
  void Error(const GameObject& at, const std::string& message) const {
    PlatformLog::Write(LogSeverity::Error, prefix_ + at.Path() + ": " + message);
  }

  void Fill(GameObject& copy, const GameObject& original) {
    // Lets ResolveReferences redirect references within the tree; an object not entered here would
    // be treated as lying outside it.
    copies_[&original] = &copy;
    copy.SetActive(original.activeSelf());

    json rect = json::object();
    original.transform().WriteProperties(rect);
    PropertyErrors rectErrors;
    copy.transform().ReadProperties(rect, rectErrors);
    for (const auto& item : rectErrors.Items()) Error(copy, "rect." + item);

    for (const auto& component : original.Components()) {
      if (component->IsDestroyPending()) continue;
      CopyComponent(copy, *component);
    }
    for (const auto& child : original.Children()) {
      if (child->IsDestroyPending()) continue;
      Fill(copy.AddChild(child->name()), *child);
    }
  }

  void CopyComponent(GameObject& copy, const Component& original) {
    const std::string typeName(original.TypeName());
    const ComponentType* type = registry_.Find(typeName);
    // Besides the name, the exact class must match: a subclass that reports its base's registered
    // name would otherwise be copied as the base. The static_cast to Behaviour below also depends
    // on this match.
    if (!type || type->type != std::type_index(typeid(original))) {
      Error(copy, "component type \"" + typeName + "\" is not registered; not copied");
      return;
    }
    Component& made = copy.AddComponent(type->create());
    if (auto* behaviour = dynamic_cast<const Behaviour*>(&original))
      static_cast<Behaviour&>(made).SetEnabled(behaviour->enabled());
    json props = json::object();
    original.WriteProperties(props);
    PropertyErrors errors;
    made.ReadProperties(props, errors);
    for (const auto& item : errors.Items()) Error(copy, typeName + "." + item);
    if (!type->references.empty()) pending_.push_back({&original, &made, type});
  }

  // Reads each reference from the original and assigns its counterpart to the copy. When Panel is
  // copied, a reference to an Icon inside it becomes the copied Icon, while one to a Score outside
  // it is not in the map and stays on the same Score. A null reference is skipped, leaving the new
  // component's default.
  void ResolveReferences() {
    for (const auto& p : pending_) {
      for (const auto& field : p.type->references) {
        const GameObject* target = field.current(*p.original);
        if (!target) continue;
        auto it = copies_.find(target);
        GameObject* mapped = it != copies_.end() ? it->second : const_cast<GameObject*>(target);
        if (!field.assign(*p.copy, mapped))
          Error(p.copy->gameObject(), p.type->name + "." + field.key + ": the copied target has no " + field.targetKind);
      }
    }
    pending_.clear();
  }

  struct Pending {
    const Component* original;
    Component* copy;
    const ComponentType* type;
  };

  const ComponentRegistry& registry_;
  std::string prefix_;
  std::unordered_map<const GameObject*, GameObject*> copies_;
  std::vector<Pending> pending_;
};

}  // namespace

std::unique_ptr<GameObject> TemplateBuilder::Build(const Template& source) const {
  if (!source.root.is_object()) {
    PlatformLog::Write(LogSeverity::Error, "Template \"" + source.name + "\": the root is not an object");
    return nullptr;
  }
  BuildRun run(registry_, "Template \"" + source.name + "\": ");
  // A template in a subfolder ("Lines/PayLine") names its root by the last part.
  const size_t slash = source.name.rfind('/');
  // This is just the default: a valid "name" in the root object wins over it.
  return run.BuildRoot(source.root, slash == std::string::npos ? source.name : source.name.substr(slash + 1));
}

std::unique_ptr<GameObject> TemplateBuilder::Copy(const GameObject& original) const {
  CopyRun run(registry_, original);
  return run.CopyRoot(original);
}

}  // namespace engine
