// PriorityQueue<T>: a binary max-heap over ArrayList<T>, a growable array; PriorityAction is the element the
// ad manager queues its pending loads as. Elements of equal priority come out in no guaranteed order.
#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace VirovIvevez {

namespace detail {
// The elements' own CompareTo where they have one, else their operators.
template <typename T>
int Compare(const T& a, const T& b) {
    // Chosen at compile time, so a type with CompareTo needs no operator<, and a type without it
    // needs operator< alone.
    if constexpr (requires {
                      { a.CompareTo(b) } -> std::convertible_to<int>;
                  }) {
        return a.CompareTo(b);
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}
}  // namespace detail

// An action with a priority: a greater priority is a greater element.
class PriorityAction {
public:
    // ArrayList needs a default constructor, because it fills its unused slots with default
    // elements.
    PriorityAction() = default;
    PriorityAction(int priority, std::function<void()> action)
        : Priority(priority), Action(std::move(action)) {}
    static PriorityAction Create(int priority, std::function<void()> action) {
        return PriorityAction(priority, std::move(action));
    }

    void Invoke() const {
        if (Action) Action();
    }
    int CompareTo(const PriorityAction& other) const {
        // Compares instead of subtracting, since a difference of two far-apart ints could overflow
        // and turn the order round.
        return Priority < other.Priority ? -1 : (Priority > other.Priority ? 1 : 0);
    }

    int Priority = 0;
    std::function<void()> Action;  // may be empty
};

// Slots from count up to the capacity hold constructed but unused elements, so T must be default
// constructible as well as movable.
template <typename T>
class ArrayList {
public:
    ArrayList() : ArrayList(256) {}
    explicit ArrayList(int capacity) {
        // Extend grows by doubling, and a capacity of 0 would stay 0 for ever.
        if (capacity < 1) throw std::invalid_argument("Capacity must be a positive integer.");
        data.resize(static_cast<size_t>(capacity));
    }

    int Count() const { return count; }
    int Capacity() const { return static_cast<int>(data.size()); }

    T& operator[](int i) {
        assert(i >= 0 && i < count && "ArrayList index out of range: check Count() first");
        return data[static_cast<size_t>(i)];
    }
    const T& operator[](int i) const {
        assert(i >= 0 && i < count && "ArrayList index out of range: check Count() first");
        return data[static_cast<size_t>(i)];
    }

    // i may equal count, which appends. elem is taken by value, so passing one of the list's own
    // elements still works after Extend has reallocated or the shift has moved it.
    void Insert(int i, T elem) {
        assert(i >= 0 && i <= count && "ArrayList::Insert index out of range");
        if (count == Capacity()) Extend();
        // Runs from the end down so that no element is overwritten before it has moved: inserting
        // x at 1 in [a, b, c] moves c to 3, b to 2, then puts x at 1.
        for (int j = count; j > i; --j)
            data[static_cast<size_t>(j)] = std::move(data[static_cast<size_t>(j - 1)]);
        data[static_cast<size_t>(i)] = std::move(elem);
        ++count;
    }
    void InsertLast(T elem) {
        if (count == Capacity()) Extend();
        data[static_cast<size_t>(count++)] = std::move(elem);
    }
    void Erase(int i) {
        assert(i >= 0 && i < count && "ArrayList::Erase index out of range");
        for (int j = i; j + 1 < count; ++j)
            data[static_cast<size_t>(j)] = std::move(data[static_cast<size_t>(j + 1)]);
        // Resetting the vacated slot releases what it held, such as the captures of a queued
        // action, instead of keeping it until the slot is reused.
        data[static_cast<size_t>(--count)] = T{};
    }
    void EraseLast() {
        assert(count > 0 && "ArrayList::EraseLast on an empty list: check Count() first");
        data[static_cast<size_t>(--count)] = T{};
    }
    // May move the elements to new storage, so references from operator[] or Top do not outlive an
    // insertion.
    void Extend() { data.resize(data.size() * 2); }

    // Yields elements 0 to Count() - 1, reading Count() anew at each step.
    class Iterator {
    public:
        // Holds the list and an index rather than an element pointer, so growth of the list during
        // a loop does not invalidate it. The list itself must outlive it.
        Iterator(const ArrayList* list, int index) : list(list), index(index) {}
        const T& operator*() const { return (*list)[index]; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        bool operator!=(std::default_sentinel_t) const { return index < list->Count(); }

    private:
        const ArrayList* list;
        int index;
    };
    Iterator begin() const { return Iterator(this, 0); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::vector<T> data;  // its size is the capacity
    int count = 0;
};

// The heap lies in the array level by level: the children of i are at 2i + 1 and 2i + 2, its
// parent at (i - 1) / 2. No element is smaller than its child, so the greatest is at index 0.
template <typename T>
class PriorityQueue {
public:
    PriorityQueue() = default;
    explicit PriorityQueue(int capacity) : buffer(capacity) {}

    // Appends, then lifts the new element past smaller parents. Pushing 6 on [5, 3, 4] puts it at
    // 3, swaps it with 3 at index 1, then with 5 at index 0, giving [6, 5, 4, 3].
    void Push(T elem) {
        int i = buffer.Count();
        buffer.InsertLast(std::move(elem));
        // Always walks to the root; once no swap happens none can happen above.
        while (i != 0) {
            int parent = (i - 1) / 2;
            if (detail::Compare(buffer[i], buffer[parent]) > 0) std::swap(buffer[i], buffer[parent]);
            i = parent;
        }
    }
    void Enqueue(T elem) { Push(std::move(elem)); }

    const T& Top() const {
        assert(buffer.Count() > 0 && "PriorityQueue::Top on an empty queue: check Any() first");
        return buffer[0];
    }
    void Pop() {
        assert(buffer.Count() > 0 && "PriorityQueue::Pop on an empty queue: check Any() first");
        int n = buffer.Count() - 1;
        // n is the count after removal. The last element fills the root; with a single element the
        // move is skipped, as it would be a move onto itself.
        if (n > 0) buffer[0] = std::move(buffer[n]);
        buffer.EraseLast();
        if (n < 2) return;
        int a = 0;
        int b = 1;
        // Sinks the new root below greater children. Popping [6, 5, 4, 3] leaves [3, 5, 4]; 5 is
        // the greater child, so the result is [5, 3, 4]. When b is n - 1 there is no right child
        // to read.
        while (b < n) {
            // The greater child; on a tie the left one.
            int c = (b == n - 1 || detail::Compare(buffer[b], buffer[b + 1]) >= 0) ? b : b + 1;
            if (detail::Compare(buffer[a], buffer[c]) < 0) std::swap(buffer[a], buffer[c]);
            a = c;
            b = 2 * c + 1;
        }
    }
    T Dequeue() {
        assert(buffer.Count() > 0 && "PriorityQueue::Dequeue on an empty queue: check Any() first");
        // The root is left moved-from only until Pop overwrites or resets it, before any
        // comparison could see it.
        T top = std::move(buffer[0]);
        Pop();
        return top;
    }

    int Count() const { return buffer.Count(); }
    bool Any() const { return Count() != 0; }

private:
    ArrayList<T> buffer;
};

}  // namespace VirovIvevez
