#include "core/EventBus.h"

#include "core/Log.h"

EventBus::ChannelBase::~ChannelBase() = default;

void EventBus::ReportMissingSubscriber() { Log::Error("EventBus: subscribe without a subscriber object is ignored"); }
