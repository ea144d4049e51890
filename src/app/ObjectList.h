// The one list type of the game's world: players, enemies, shots, pickups, sounds, ...
//
// Lists are walked while the walked objects (and others, through splash damage or a death)
// remove themselves, so the list keeps one rule for every walk:
//   - removing any element during a walk is safe; the walk goes on with the element that
//     followed the current one;
//   - elements added at the front during a walk are not visited by it, elements added at
//     the back are.
//
// How: a doubly linked list of nodes. A removed node keeps its successor link, so a walk
// standing on it (or on a chain of removed nodes) still finds its way back into the list.
// The tail is an empty node; AddLast fills it and hangs a fresh empty tail behind it, so a
// walk that stands at the end of the list sees what is appended afterwards.
//
// Elements are shared; the list owns what is in it. AddFirst/AddLast return a link that
// removes the element in O(1), without holding it alive.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

template <class T> class TObjectList;
template <class T> class TObjectLink;

namespace detail {

template <class T> struct TObjectNode {
    enum TState { Live, Removed, Tail, Head };

    std::shared_ptr<T> value;          // null once removed
    std::shared_ptr<TObjectNode> next; // kept after removal: where a walk goes on
    TObjectNode* prev = nullptr;       // only meaningful while the node is in the list
    TObjectList<T>* owner = nullptr;   // null unless Live
    TState state;

    explicit TObjectNode(TState s, TObjectList<T>* list) : owner(list), state(s) {}
    TObjectNode(const TObjectNode&) = delete;
    TObjectNode& operator=(const TObjectNode&) = delete;

    // A long chain of removed nodes would otherwise be released recursively, one stack
    // frame per node.
    ~TObjectNode() {
        std::shared_ptr<TObjectNode> rest = std::move(next);
        while (rest && rest.use_count() == 1) rest = std::move(rest->next);
    }
};

} // namespace detail

// A handle to one element's place in a list. It does not keep the element alive.
template <class T> class TObjectLink {
public:
    TObjectLink() = default;

    // Removes the element from its list; false when it was no longer in one.
    bool Remove();
    bool Linked() const {
        const auto node = node_.lock();
        return node && node->state == detail::TObjectNode<T>::Live;
    }
    std::shared_ptr<T> Value() const {
        const auto node = node_.lock();
        return node ? node->value : nullptr;
    }

private:
    friend class TObjectList<T>;
    explicit TObjectLink(const std::shared_ptr<detail::TObjectNode<T>>& node) : node_(node) {}
    std::weak_ptr<detail::TObjectNode<T>> node_;
};

template <class T> class TObjectList {
    using TNode = detail::TObjectNode<T>;

public:
    using TElement = std::shared_ptr<T>;

    // Marks the end of a walk; the real end moves as elements are appended.
    struct TEnd {};

    // A walk position. It holds its own reference to the current element, so the element
    // stays valid in the loop body even when the body removes it from the list.
    class TIterator {
    public:
        const TElement& operator*() const { return current_; }
        const TElement* operator->() const { return &current_; }
        TIterator& operator++() {
            node_ = node_->next;
            Settle();
            return *this;
        }
        bool operator==(TEnd) const { return node_->state == TNode::Tail; }

    private:
        friend class TObjectList;
        explicit TIterator(std::shared_ptr<TNode> node) : node_(std::move(node)) { Settle(); }
        void Settle() {
            while (node_->state == TNode::Removed) node_ = node_->next;
            current_ = node_->state == TNode::Live ? node_->value : nullptr;
        }
        std::shared_ptr<TNode> node_;
        TElement current_;
    };

    TObjectList() : head_(std::make_shared<TNode>(TNode::Head, this)) {
        tail_ = std::make_shared<TNode>(TNode::Tail, this);
        head_->next = tail_;
        tail_->prev = head_.get();
    }
    ~TObjectList() { Clear(); }
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;

    TObjectLink<T> AddFirst(TElement element) {
        auto node = std::make_shared<TNode>(TNode::Live, this);
        node->value = std::move(element);
        node->next = head_->next;
        node->prev = head_.get();
        head_->next->prev = node.get();
        head_->next = node;
        ++count_;
        return TObjectLink<T>(node);
    }

    TObjectLink<T> AddLast(TElement element) {
        auto node = tail_;
        node->value = std::move(element);
        node->state = TNode::Live;
        tail_ = std::make_shared<TNode>(TNode::Tail, this);
        tail_->prev = node.get();
        node->next = tail_;
        ++count_;
        return TObjectLink<T>(node);
    }

    // Removes the first occurrence; false when the element is not in the list.
    bool Remove(const TElement& element) {
        for (TNode* node = head_->next.get(); node->state != TNode::Tail; node = node->next.get()) {
            if (node->value == element) {
                Unlink(node);
                return true;
            }
        }
        return false;
    }
    bool Remove(const TObjectLink<T>& link) {
        const auto node = link.node_.lock();
        if (!node || node->state != TNode::Live || node->owner != this) return false;
        Unlink(node.get());
        return true;
    }

    bool Contains(const TElement& element) const {
        for (const TNode* node = head_->next.get(); node->state != TNode::Tail; node = node->next.get())
            if (node->value == element) return true;
        return false;
    }
    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    TElement First() const { return head_->next->state == TNode::Live ? head_->next->value : nullptr; }
    TElement Last() const { return tail_->prev->state == TNode::Live ? tail_->prev->value : nullptr; }

    // Removes every element. A walk in progress ends after its current element. Nodes go
    // from the back so that each removed node points straight at the tail.
    void Clear() {
        while (tail_->prev != head_.get()) Unlink(tail_->prev);
    }

    TIterator begin() const { return TIterator(head_->next); }
    TEnd end() const { return {}; }

    // Calls fn(element) for each element, under the walking rule above.
    template <class F> void ForEach(F&& fn) const {
        for (const TElement& element : *this) fn(element);
    }

private:
    friend class TObjectLink<T>;

    void Unlink(TNode* node) {
        TNode* before = node->prev;
        const std::shared_ptr<TNode> keep = before->next; // the list's own reference to node
        before->next = node->next;
        node->next->prev = before;
        node->prev = nullptr;
        node->owner = nullptr;
        node->state = TNode::Removed;
        --count_;
        // Released last: the element's destructor may well touch this list.
        TElement dropped = std::move(node->value);
    }

    std::shared_ptr<TNode> head_;
    std::shared_ptr<TNode> tail_;
    std::size_t count_ = 0;
};

template <class T> bool TObjectLink<T>::Remove() {
    const auto node = node_.lock();
    if (!node || node->state != detail::TObjectNode<T>::Live) return false;
    return node->owner->Remove(*this);
}
