/*
 * Checks a queue that hands out its highest element first, the prioritised actions it can hold,
 * and the growing array ArrayList. The queue tests compare a full drain with a descending sort,
 * while the ArrayList test starts from small capacities so that a few inserts already force it to
 * grow.
 */
#include "framework/PriorityQueue.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

using VirovIvevez::ArrayList;
using VirovIvevez::PriorityAction;
using VirovIvevez::PriorityQueue;

TEST(PriorityQueue, DequeuesInTheOrderOfASort) {
    PriorityQueue<int> small;
    for (int priority : {1, 5, 3, 5, 2}) small.Enqueue(priority);
    std::vector<int> out;
    while (small.Any()) out.push_back(small.Dequeue());
    EXPECT_EQ(out, (std::vector<int>{5, 5, 3, 2, 1}));

    // A fixed seed gives the same inputs on each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 50; ++round) {
        // Few distinct values, so ties are common, and sizes past the initial capacity.
        std::uniform_int_distribution<int> value(-5, round % 2 ? 5 : 1000);
        // Sizes run from 1 to 344 (49 * 7 + 1), against an initial capacity of 2.
        std::vector<int> input(static_cast<size_t>(round * 7 + 1));
        for (int& v : input) v = value(random);
        PriorityQueue<int> queue(2);
        for (int v : input) queue.Push(v);
        // Interleave: pop a few, push them back, as the ad queue does.
        for (int i = 0; i < 3 && queue.Any(); ++i) {
            // Copied before Pop, which removes the element that Top shows.
            int top = queue.Top();
            queue.Pop();
            queue.Push(top);
        }
        std::vector<int> drained;
        while (queue.Any()) drained.push_back(queue.Dequeue());
        std::sort(input.begin(), input.end(), std::greater<>());
        ASSERT_EQ(drained, input) << "round " << round;
        EXPECT_EQ(queue.Count(), 0);
    }
}

TEST(PriorityQueue, OrdersActionsByPriority) {
    std::vector<int> ran;
    PriorityQueue<PriorityAction> queue;
    queue.Push(PriorityAction::Create(1, [&] { ran.push_back(1); }));
    queue.Push(PriorityAction::Create(3, [&] { ran.push_back(3); }));
    queue.Push(PriorityAction(2, nullptr));  // an empty action is skipped
    // Shares priority 2 with the empty action; whichever of the two comes out first, ran gets a
    // single 2.
    queue.Push(PriorityAction::Create(2, [&] { ran.push_back(2); }));
    while (queue.Any()) queue.Dequeue().Invoke();
    EXPECT_EQ(ran, (std::vector<int>{3, 2, 1}));
    // The sign of the comparison, not the difference of -3.
    EXPECT_EQ(PriorityAction(1, nullptr).CompareTo(PriorityAction(4, nullptr)), -1);
}

std::string Contents(const ArrayList<char>& list) {
    std::string text;
    for (char c : list) text += c;
    return text;
}

TEST(ArrayList, GrowsInsertsAndErases) {
    ArrayList<char> list(2);
    for (char c : {'a', 'b', 'c'}) list.InsertLast(c);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Capacity(), 4);
    EXPECT_EQ(Contents(list), "abc");

    ArrayList<char> pair(2);
    pair.InsertLast('a');
    pair.InsertLast('b');
    // Both slots are taken, so this insert has to grow the array as well as move a and b up by
    // one.
    pair.Insert(0, 'x');
    EXPECT_EQ(Contents(pair), "xab");
    pair.Erase(1);
    EXPECT_EQ(Contents(pair), "xb");
    pair.EraseLast();
    EXPECT_EQ(Contents(pair), "x");
    pair[0] = 'y';
    EXPECT_EQ(pair[0], 'y');

    EXPECT_THROW(ArrayList<int>(0), std::invalid_argument);
    try {
        ArrayList<int> bad(-3);
        ADD_FAILURE() << "a negative capacity must throw";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Capacity must be a positive integer.");
    }
}

}  // namespace
