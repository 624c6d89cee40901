/*
 * Keeps the channel base's destructor and the missing-subscriber error message out of the header.
 */
#include "app/EventBus.h"

#include "app/Log.h"

EventBus::ChannelBase::~ChannelBase() = default;

void EventBus::ReportMissingSubscriber() { Log::Error("EventBus: subscribe without a subscriber object is ignored"); }
