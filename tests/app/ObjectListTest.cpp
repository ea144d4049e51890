// The walking rule of the world lists: removal anywhere during a walk is safe and the walk
// goes on with the element that followed; front insertions are not visited, appends are.
#include "app/ObjectList.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using TIntList = TObjectList<int>;
using TLinks = std::map<int, TObjectLink<int>>;

std::vector<int> Values(const TIntList& list) {
    std::vector<int> values;
    for (const auto& element : list) values.push_back(*element);
    return values;
}

// A list of 1..count whose links are kept by value.
void Fill(TIntList& list, TLinks& links, int count) {
    for (int i = 1; i <= count; ++i) links[i] = list.AddLast(std::make_shared<int>(i));
}

struct TWalkCase {
    const char* name;
    // Called at each visited element; the walk under test is the outer ForEach.
    std::function<void(TIntList&, TLinks&, int current)> action;
    std::vector<int> visited;
    std::vector<int> remaining;
};

TEST(ObjectListTest, WalkingRuleWhileTheListChanges) {
    const auto append = [](TIntList& list, TLinks& links, int value) {
        links[value] = list.AddLast(std::make_shared<int>(value));
    };
    const TWalkCase cases[] = {
        {"nothing changes", [](TIntList&, TLinks&, int) {}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {"remove the current element",
         [](TIntList& l, TLinks& k, int v) {
             if (v == 3) l.Remove(k[3]);
         },
         {1, 2, 3, 4, 5},
         {1, 2, 4, 5}},
        {"remove the current element through its value",
         [](TIntList& l, TLinks& k, int v) {
             if (v == 3) l.Remove(k[3].Value());
         },
         {1, 2, 3, 4, 5},
         {1, 2, 4, 5}},
        {"remove the next element",
         [](TIntList& l, TLinks& k, int v) {
             if (v == 3) l.Remove(k[4]);
         },
         {1, 2, 3, 5},
         {1, 2, 3, 5}},
        {"remove an earlier element",
         [](TIntList& l, TLinks& k, int v) {
             if (v == 3) l.Remove(k[1]);
         },
         {1, 2, 3, 4, 5},
         {2, 3, 4, 5}},
        {"remove the current, then the next two",
         [](TIntList&, TLinks& k, int v) {
             if (v != 2) return;
             k[2].Remove();
             k[3].Remove();
             k[4].Remove();
         },
         {1, 2, 5},
         {1, 5}},
        {"remove the next two, then the current",
         [](TIntList& l, TLinks& k, int v) {
             if (v != 2) return;
             k[4].Remove();
             k[3].Remove();
             l.Remove(k[2]);
         },
         {1, 2, 5},
         {1, 5}},
        {"every element removes itself",
         [](TIntList& l, TLinks& k, int v) { l.Remove(k[v]); },
         {1, 2, 3, 4, 5},
         {}},
        {"add at the front: not visited",
         [&](TIntList& l, TLinks& k, int v) {
             if (v == 3) k[0] = l.AddFirst(std::make_shared<int>(0));
         },
         {1, 2, 3, 4, 5},
         {0, 1, 2, 3, 4, 5}},
        {"add at the front after removing everything before: not visited",
         [&](TIntList& l, TLinks& k, int v) {
             if (v != 3) return;
             k[1].Remove();
             k[2].Remove();
             k[3].Remove();
             k[0] = l.AddFirst(std::make_shared<int>(0));
         },
         {1, 2, 3, 4, 5},
         {0, 4, 5}},
        {"append at the back: visited",
         [&](TIntList& l, TLinks& k, int v) {
             if (v == 3) append(l, k, 6);
         },
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 4, 5, 6}},
        {"append while standing on the last element",
         [&](TIntList& l, TLinks& k, int v) {
             if (v == 5 || v == 6) append(l, k, v + 1);
         },
         {1, 2, 3, 4, 5, 6, 7},
         {1, 2, 3, 4, 5, 6, 7}},
        {"the last element removes itself, then something is appended",
         [&](TIntList& l, TLinks& k, int v) {
             if (v != 5) return;
             l.Remove(k[5]);
             append(l, k, 6);
         },
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 4, 6}},
        {"the rest of the list is removed, then something is appended",
         [&](TIntList& l, TLinks& k, int v) {
             if (v != 3) return;
             k[5].Remove();
             k[3].Remove();
             k[4].Remove();
             append(l, k, 6);
         },
         {1, 2, 3, 6},
         {1, 2, 6}},
        {"clear",
         [](TIntList& l, TLinks&, int v) {
             if (v == 3) l.Clear();
         },
         {1, 2, 3},
         {}},
        {"clear, then append",
         [&](TIntList& l, TLinks& k, int v) {
             if (v != 3) return;
             l.Clear();
             append(l, k, 7);
         },
         {1, 2, 3, 7},
         {7}},
    };
    for (const TWalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TIntList list;
        TLinks links;
        Fill(list, links, 5);
        std::vector<int> visited;
        list.ForEach([&](const std::shared_ptr<int>& element) {
            visited.push_back(*element);
            c.action(list, links, *element);
        });
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(Values(list), c.remaining);
        EXPECT_EQ(list.Count(), c.remaining.size());
    }
}

TEST(ObjectListTest, NestedWalksRemovingEachOthersElements) {
    // Each outer element removes its successor through an inner walk; at 5 the inner walk
    // also removes the outer walk's current element and 7, so the outer walk has to find
    // its way over three removed elements.
    TIntList list;
    TLinks links;
    Fill(list, links, 9);
    std::vector<int> outerVisits;
    std::vector<int> innerVisits;
    for (const auto& outer : list) {
        outerVisits.push_back(*outer);
        for (const auto& inner : list) {
            innerVisits.push_back(*inner);
            if (*inner == *outer + 1) list.Remove(inner);
            if (*outer == 5 && (*inner == 5 || *inner == 7)) list.Remove(inner);
        }
        EXPECT_EQ(*outer, outerVisits.back()) << "the element stays valid after its removal";
    }
    EXPECT_EQ(outerVisits, (std::vector<int>{1, 3, 5, 8}));
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 8}));
    EXPECT_EQ(innerVisits, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 3, 4, 5, 6,
                                             7, 8, 9, 1, 3, 5, 6, 7, 8, 9, 1, 3, 8, 9}));
}

TEST(ObjectListTest, LinksAndQueries) {
    TIntList list;
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    auto two = std::make_shared<int>(2);
    auto linkTwo = list.AddLast(two);
    auto linkOne = list.AddFirst(std::make_shared<int>(1));
    list.AddLast(std::make_shared<int>(3));
    EXPECT_EQ(*list.First(), 1);
    EXPECT_EQ(*list.Last(), 3);
    EXPECT_TRUE(list.Contains(two));
    EXPECT_EQ(linkTwo.Value(), two);

    TIntList other;
    EXPECT_FALSE(other.Remove(linkTwo)) << "a link only removes from its own list";
    EXPECT_FALSE(other.Remove(two));
    EXPECT_TRUE(list.Remove(linkTwo));
    EXPECT_FALSE(linkTwo.Linked());
    EXPECT_FALSE(linkTwo.Remove()) << "removing twice";
    EXPECT_FALSE(list.Remove(two));
    EXPECT_FALSE(list.Contains(two));
    EXPECT_EQ(list.Count(), 2u);

    // A link does not keep its element alive; the list does until it lets go.
    std::weak_ptr<int> one = linkOne.Value();
    EXPECT_FALSE(one.expired());
    list.Clear();
    EXPECT_TRUE(one.expired());
    EXPECT_FALSE(linkOne.Linked());
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(list.Empty());
}

TEST(ObjectListTest, LinksOutliveTheirList) {
    TObjectLink<int> link;
    {
        TIntList list;
        link = list.AddLast(std::make_shared<int>(1));
    }
    EXPECT_FALSE(link.Linked());
    EXPECT_FALSE(link.Remove());
}

// An element whose destruction removes another element of the same list, as a dying ship
// may take its escort along.
struct TChained {
    TObjectList<TChained>* list = nullptr;
    TObjectLink<TChained> other;
    ~TChained() {
        if (list) other.Remove();
    }
};

TEST(ObjectListTest, DestructorsMayChangeTheList) {
    TObjectList<TChained> list;
    auto first = std::make_shared<TChained>();
    auto second = std::make_shared<TChained>();
    list.AddLast(first);
    const auto secondLink = list.AddLast(second);
    first->list = &list;
    first->other = secondLink;
    second.reset();
    list.Remove(first);
    first.reset(); // takes the second one out of the list
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(secondLink.Linked());
}

TEST(ObjectListTest, LongChainsOfRemovedElementsAreReleasedWithoutDeepRecursion) {
    // A walk standing on the first element while everything is removed front to back
    // holds a chain of removed elements as long as the list; leaving the walk there
    // releases the whole chain at once.
    constexpr int COUNT = 300000;
    TIntList list;
    for (int i = 0; i < COUNT; ++i) list.AddLast(std::make_shared<int>(i));
    for (const auto& element : list) {
        EXPECT_EQ(*element, 0);
        while (!list.Empty()) list.Remove(list.First());
        break;
    }
    EXPECT_TRUE(list.Empty());
}

} // namespace
