#pragma once
// Things kept to be used again, within a budget of memory: the ones used
// longest ago go first when a new one would pass it.
//
//   KeptWithinBudget<Key, QImage, KeyHash> kept(32 * 1024 * 1024);
//   if (QImage* image = kept.find(key)) ...;    // now the most recently used
//   kept.insert(key, image, image.sizeInBytes());

#include <QtGlobal>
#include <algorithm>
#include <list>
#include <unordered_map>
#include <utility>

namespace qm::diagram {

template <class Key, class Value, class Hash>
class KeptWithinBudget {
public:
    explicit KeptWithinBudget(qint64 budget) : budget_(budget) {}

    Value* find(const Key& key) {
        const auto at = entries_.find(key);
        if (at == entries_.end()) return nullptr;
        byAge_.splice(byAge_.begin(), byAge_, at->second.age);
        return &at->second.value;
    }
    // Keeps the value in place of any under the key; the one just kept
    // stays whatever its size.
    Value& insert(Key key, Value value, qint64 bytes) {
        if (const auto at = entries_.find(key); at != entries_.end()) drop(at);
        const auto at = entries_.emplace(std::move(key), Entry{std::move(value), bytes, {}}).first;
        byAge_.push_front(&at->first);
        at->second.age = byAge_.begin();
        used_ += bytes;
        while (used_ > budget_ && byAge_.size() > 1) drop(entries_.find(*byAge_.back()));
        return at->second.value;
    }
    void clear() {
        entries_.clear();
        byAge_.clear();
        used_ = 0;
    }
    void setBudget(qint64 bytes) {
        budget_ = std::max<qint64>(bytes, 0);
        while (used_ > budget_ && !byAge_.empty()) drop(entries_.find(*byAge_.back()));
    }
    qint64 budget() const { return budget_; }
    qint64 used() const { return used_; }
    int count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        Value value;
        qint64 bytes = 0;
        typename std::list<const Key*>::iterator age;
    };
    using Entries = std::unordered_map<Key, Entry, Hash>;
    void drop(typename Entries::iterator at) {
        used_ -= at->second.bytes;
        byAge_.erase(at->second.age);
        entries_.erase(at);
    }

    Entries entries_;
    std::list<const Key*> byAge_;  // the most recently used first
    qint64 used_ = 0;
    qint64 budget_;
};

}  // namespace qm::diagram
