// Event key filters: which events a filtered adapter takes. Filters are immutable once built and shared
// between the conjunctions and negations made of them, so they are held by shared_ptr.
//
//   auto onlyNamed = EventKeyFilterExtensions::And(std::make_shared<OneArgFilter>(),
//                                                  std::make_shared<EventNameFilter>("stage_end"));
#pragma once

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "services/analytics/EventKey.h"

namespace VirovIvevez {

class EventKeyFilter {
public:
    virtual ~EventKeyFilter() = default;
    virtual bool IsTargetEventKey(const IEventKey& key) const = 0;
};

using EventKeyFilterPtr = std::shared_ptr<const EventKeyFilter>;

class AllFilter final : public EventKeyFilter {
public:
    bool IsTargetEventKey(const IEventKey&) const override { return true; }
};

class ZeroArgFilter final : public EventKeyFilter {
public:
    bool IsTargetEventKey(const IEventKey& key) const override { return key.ParameterCount() == 0; }
};

class OneArgFilter final : public EventKeyFilter {
public:
    bool IsTargetEventKey(const IEventKey& key) const override { return key.ParameterCount() == 1; }
};

class NotFilter final : public EventKeyFilter {
public:
    explicit NotFilter(EventKeyFilterPtr inner);
    bool IsTargetEventKey(const IEventKey& key) const override { return !inner->IsTargetEventKey(key); }
    const EventKeyFilterPtr& Inner() const { return inner; }

private:
    EventKeyFilterPtr inner;
};

// Accepts a key every filter accepts; without filters, every key.
class AndFilter final : public EventKeyFilter {
public:
    AndFilter() = default;
    AndFilter(std::initializer_list<EventKeyFilterPtr> filters);

    // Appends the filter, or an AndFilter's own filters one by one, so conjunctions stay flat.
    AndFilter& AddFilter(const EventKeyFilterPtr& filter);
    bool IsTargetEventKey(const IEventKey& key) const override;
    const std::vector<EventKeyFilterPtr>& Filters() const { return filters; }

private:
    std::vector<EventKeyFilterPtr> filters;
};

// The key's event name is one of the set (exact, case-sensitive).
class EventNameFilter final : public EventKeyFilter {
public:
    explicit EventNameFilter(std::set<std::string> eventNames) : eventNames(std::move(eventNames)) {}
    EventNameFilter(std::initializer_list<std::string> eventNames) : eventNames(eventNames) {}
    bool IsTargetEventKey(const IEventKey& key) const override {
        return eventNames.contains(key.EventName());
    }

private:
    std::set<std::string> eventNames;
};

// The key is one of these very key objects (not merely one with the same name). The keys must outlive the
// filter; catalogue keys live for the whole run.
class EventKeyListFilter final : public EventKeyFilter {
public:
    explicit EventKeyListFilter(std::set<const IEventKey*> eventKeys) : eventNames(std::move(eventKeys)) {}
    EventKeyListFilter(std::initializer_list<const IEventKey*> eventKeys) : eventNames(eventKeys) {}
    bool IsTargetEventKey(const IEventKey& key) const override { return eventNames.contains(&key); }

private:
    std::set<const IEventKey*> eventNames;
};

class EventKeyFilterExtensions {
public:
    // A new AndFilter of the two (flattened).
    static std::shared_ptr<AndFilter> And(const EventKeyFilterPtr& first, const EventKeyFilterPtr& second);
    // The inner filter of a NotFilter (two negations cancel), else a new NotFilter around the filter.
    static EventKeyFilterPtr Not(const EventKeyFilterPtr& filter);
};

}  // namespace VirovIvevez
