#include "core/EventBus.h"

#include "core/Log.h"

EventBus::ChannelBase::~ChannelBase() = default;

size_t EventBus::TotalSubscriberCount() const {
  size_t total = 0;
  for (const auto& [type, channel] : mTypeEventDict) total += channel->Count();
  return total;
}

void EventBus::ReportMissingSubscriber() { Log::Error("EventBus: subscribe without a subscriber object is ignored"); }
