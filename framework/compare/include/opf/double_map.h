#pragma once
// A two-way map: a forward and a reverse ordered map kept as mirror images of
// each other, so that a key maps to at most one value and a value to at most
// one key. The compare engine keeps its left-to-right object id map in one.

#include <map>

namespace opf {

template <class Key, class Value = Key>
class double_map {
public:
    using forward_map = std::map<Key, Value>;
    using reverse_map = std::map<Value, Key>;

    const forward_map& forward() const { return forward_; }
    const reverse_map& reverse() const { return reverse_; }
    bool empty() const { return forward_.empty(); }
    std::size_t size() const { return forward_.size(); }

    // Maps the key to the value and back; earlier mappings of either are
    // removed first so that both directions stay in step.
    void insert(const Key& key, const Value& value) {
        erase_key(key);
        erase_value(value);
        forward_.emplace(key, value);
        reverse_.emplace(value, key);
    }
    // Removes the key's mapping in both directions; false when it had none.
    bool erase_key(const Key& key) {
        auto it = forward_.find(key);
        if (it == forward_.end()) return false;
        reverse_.erase(it->second);
        forward_.erase(it);
        return true;
    }
    // Removes the value's mapping in both directions; false when it had none.
    bool erase_value(const Value& value) {
        auto it = reverse_.find(value);
        if (it == reverse_.end()) return false;
        forward_.erase(it->second);
        reverse_.erase(it);
        return true;
    }
    bool has_key(const Key& key) const { return forward_.count(key) != 0; }
    bool has_value(const Value& value) const { return reverse_.count(value) != 0; }
    // The value of the key; null when the key is not mapped.
    const Value* value_of(const Key& key) const {
        auto it = forward_.find(key);
        return it == forward_.end() ? nullptr : &it->second;
    }
    const Key* key_of(const Value& value) const {
        auto it = reverse_.find(value);
        return it == reverse_.end() ? nullptr : &it->second;
    }
    bool mapped_to_each_other(const Key& key, const Value& value) const {
        const Value* found = value_of(key);
        return found && *found == value;
    }
    void clear() {
        forward_.clear();
        reverse_.clear();
    }

private:
    forward_map forward_;
    reverse_map reverse_;
};

}  // namespace opf
