#pragma once
// Typed publish/subscribe between windows and services (balance changes,
// guide requests, cash-out progress, ...). Events are plain records (see
// GameEvents.h); everything runs on the main thread.
//
// Each subscriber has at most one handler per event type: subscribing again
// keeps the first handler. Subscribers are held weakly, so a destroyed window
// that forgot to unsubscribe is skipped and forgotten rather than called.
//
// A publish calls the handlers as they stood when it began: subscribing or
// unsubscribing from inside a handler takes effect with the next publish.
// Handler lists are replaced as a whole on every change, so a running publish
// keeps its own list. A handler that throws stops the rest of that publish.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Object.h"

class EventBus : public Singleton<EventBus> {
 public:
  template <class T>
  using Handler = std::function<void(const T&)>;

  template <class T>
  void Subscribe(const engine::Object* subscriber, Handler<T> handler) {
    if (!subscriber) return ReportMissingSubscriber();
    Channel<T>& channel = ChannelOf<T>();
    engine::Weak<engine::Object> handle(subscriber);
    if (!channel.TheObjs.insert(handle.Key()).second) return;  // keeps its first handler
    auto list = std::make_shared<typename Channel<T>::List>(*channel.OnReceives);
    list->push_back({std::move(handle), std::move(handler)});
    channel.OnReceives = std::move(list);
  }

  // Subscribes a member function: Subscribe(this, &UI_Menu::OnGoldChanged).
  template <class T, class S>
  void Subscribe(S* subscriber, void (S::*method)(const T&)) {
    static_assert(std::is_base_of_v<engine::Object, S>, "subscribers are engine objects");
    Subscribe<T>(subscriber, [subscriber, method](const T& event) { (subscriber->*method)(event); });
  }

  // Removes the subscriber's handler for T; nothing when it has none.
  template <class T>
  void Unsubscribe(const engine::Object* subscriber) {
    if (!subscriber) return;
    Channel<T>* channel = FindChannel<T>();
    const void* key = engine::Weak<engine::Object>(subscriber).Key();
    if (!channel || channel->TheObjs.erase(key) == 0) return;
    channel->Rebuild([key](const auto& receiver) { return receiver.subscriber.Key() == key; });
  }

  // Calls every handler of T in subscription order; nothing when T has none.
  template <class T>
  void Publish(const T& event) {
    Channel<T>* channel = FindChannel<T>();
    if (!channel) return;
    const auto receivers = channel->OnReceives;  // the list as it was when publishing began
    bool sawGone = false;
    for (const auto& receiver : *receivers) {
      if (!receiver.subscriber.IsAlive()) {
        sawGone = true;
        continue;
      }
      receiver.handler(event);
    }
    if (sawGone) ForgetGoneSubscribers<T>();
  }

  // Publishes a T built by its parameterless constructor (every field zero).
  template <class T>
  void PublishNew() {
    Publish(T{});
  }

  // How many subscribers T has (gone ones included until the next publish).
  template <class T>
  size_t SubscriberCount() const {
    auto it = mTypeEventDict.find(std::type_index(typeid(T)));
    return it == mTypeEventDict.end() ? 0 : static_cast<const Channel<T>&>(*it->second).OnReceives->size();
  }

  // How many subscriptions all event types hold together (gone subscribers
  // included until their type's next publish).
  size_t TotalSubscriberCount() const;

 private:
  struct ChannelBase {
    virtual ~ChannelBase();
    virtual size_t Count() const = 0;
  };

  template <class T>
  struct Channel final : ChannelBase {
    struct Receiver {
      engine::Weak<engine::Object> subscriber;
      Handler<T> handler;
    };
    using List = std::vector<Receiver>;

    // Handlers in subscription order; never changed in place.
    std::shared_ptr<const List> OnReceives = std::make_shared<const List>();
    // The subscribers recorded, by identity; their handlers are in OnReceives.
    std::unordered_set<const void*> TheObjs;

    size_t Count() const override { return OnReceives->size(); }

    template <class Drop>
    void Rebuild(Drop drop) {
      auto list = std::make_shared<List>();
      list->reserve(OnReceives->size());
      for (const auto& receiver : *OnReceives)
        if (!drop(receiver)) list->push_back(receiver);
      OnReceives = std::move(list);
    }
  };

  template <class T>
  Channel<T>* FindChannel() {
    auto it = mTypeEventDict.find(std::type_index(typeid(T)));
    return it == mTypeEventDict.end() ? nullptr : static_cast<Channel<T>*>(it->second.get());
  }

  template <class T>
  Channel<T>& ChannelOf() {
    auto& slot = mTypeEventDict[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<Channel<T>>();
    return static_cast<Channel<T>&>(*slot);
  }

  template <class T>
  void ForgetGoneSubscribers() {
    Channel<T>* channel = FindChannel<T>();
    if (!channel) return;
    channel->Rebuild([channel](const auto& receiver) {
      if (receiver.subscriber.IsAlive()) return false;
      channel->TheObjs.erase(receiver.subscriber.Key());
      return true;
    });
  }

  static void ReportMissingSubscriber();

  std::unordered_map<std::type_index, std::unique_ptr<ChannelBase>> mTypeEventDict;
};
