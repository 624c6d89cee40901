#pragma once
// Base of everything that others may observe without owning: game objects,
// components, and the game's services that own timers or subscriptions.
//
// An Object carries a small shared anchor; a Weak<T> keeps the anchor, not the
// object, and reads as gone (null) once the object is destroyed. This is how a
// tween, timer, routine, subscription or flight refers to a target it does not
// own without ever dangling.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
struct Anchor {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A number unique for the life of the process; never reused.
  std::uint64_t InstanceId() const { return id_; }
  // How many Objects of any kind exist right now (read-only; a long session
  // watches it to see that nothing piles up).
  static std::size_t LiveCount();

  const std::shared_ptr<detail::Anchor>& Anchor() const { return anchor_; }

  // Whether this object is a component (see AsComponent).
  bool IsComponent() const { return isComponent_; }

 protected:
  void MarkObjectAsComponent() { isComponent_ = true; }

  // Lets weak handles read as gone before the memory is released (for the
  // moment between the engine's deferred destruction and deletion).
  void DetachAnchor() { anchor_->object = nullptr; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
  std::uint64_t id_;
  bool isComponent_ = false;
};

// A non-owning handle to an Object (or a class derived from it).
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(const T* object) {
    if (object) anchor_ = object->Anchor();
  }
  template <class U>
  Weak(const Weak<U>& other) : anchor_(other.anchor_) {
    static_assert(std::is_base_of_v<T, U>, "Weak<T> from Weak<U> needs U derived from T");
  }

  // The object, or null once it is gone.
  T* Get() const { return anchor_ && anchor_->object ? static_cast<T*>(anchor_->object) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  // True for a handle that was never set (as opposed to one whose object died).
  bool IsEmpty() const { return !anchor_; }
  void Reset() { anchor_.reset(); }

  // Identity of the object the handle was made from, alive or not.
  const void* Key() const { return anchor_.get(); }

  friend bool operator==(const Weak& a, const Weak& b) { return a.anchor_ == b.anchor_; }
  friend bool operator==(const Weak& a, const T* b) { return a.Get() == b; }

 private:
  template <class U>
  friend class Weak;
  std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace engine
