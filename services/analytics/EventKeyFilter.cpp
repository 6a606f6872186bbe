/*
 * Builds and evaluates the composite filters. Conjunctions are flattened while they are built, so
 * evaluating one is a single pass over a list. And and Not leave their arguments unchanged and
 * share them by pointer.
 */
#include "services/analytics/EventKeyFilter.h"

#include <algorithm>
#include <cassert>

namespace VirovIvevez {

NotFilter::NotFilter(EventKeyFilterPtr inner) : inner(std::move(inner)) {
    // The parameter hides the member and has already been moved from, so only this->inner still
    // holds the pointer to check.
    assert(this->inner && "NotFilter needs a filter to negate");
}

AndFilter::AndFilter(std::initializer_list<EventKeyFilterPtr> filters) {
    for (const auto& filter : filters) AddFilter(filter);
}

AndFilter& AndFilter::AddFilter(const EventKeyFilterPtr& filter) {
    assert(filter && "AndFilter::AddFilter needs a filter");
    // With asserts compiled out a null filter is skipped here, so the list holds no null and
    // IsTargetEventKey can call its elements unchecked.
    if (!filter) return *this;
    // And(And(a, b), c) ends up holding a, b, c. An empty conjunction adds nothing, which keeps
    // its meaning, since it accepts every key.
    if (const auto* conjunction = dynamic_cast<const AndFilter*>(filter.get())) {
        // Copied first: the conjunction may be this filter itself.
        const auto inner = conjunction->filters;
        filters.insert(filters.end(), inner.begin(), inner.end());
    } else {
        filters.push_back(filter);
    }
    return *this;
}

bool AndFilter::IsTargetEventKey(const IEventKey& key) const {
    return std::all_of(filters.begin(), filters.end(),
                       [&key](const EventKeyFilterPtr& filter) { return filter->IsTargetEventKey(key); });
}

std::shared_ptr<AndFilter> EventKeyFilterExtensions::And(const EventKeyFilterPtr& first,
                                                         const EventKeyFilterPtr& second) {
    auto conjunction = std::make_shared<AndFilter>();
    conjunction->AddFilter(first).AddFilter(second);
    return conjunction;
}

EventKeyFilterPtr EventKeyFilterExtensions::Not(const EventKeyFilterPtr& filter) {
    assert(filter && "EventKeyFilterExtensions::Not needs a filter");
    // Not(Not(f)) returns the same object as f, not a copy or a double wrapper.
    if (const auto* negation = dynamic_cast<const NotFilter*>(filter.get())) return negation->Inner();
    return std::make_shared<NotFilter>(filter);
}

}  // namespace VirovIvevez
