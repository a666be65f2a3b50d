#pragma once
// Scripting.Dictionary: keys mapped to items, in insertion order.
//
// Script members: Add, Exists, Item (default; get, let, set), Items, Keys,
// Remove, RemoveAll, Count, Key (let: renames a key), CompareMode, and
// For Each over the keys.
//
// Keys: strings, numbers and objects. Numbers of any subtype (Byte ... Double,
// Currency, Boolean as -1/0, Date as its day count) are one key per value, so
// 1 and 1.0 are the same key; a string is never the same key as a number
// ("1" and 1 differ). Objects are keys by identity. Empty is a key of its own.
// Null as a key raises 94, an array 13.
//
// CompareMode 0 (binary) compares string keys exactly, 1 (text) and 2
// (database) ignore case; it can change only while the dictionary is empty
// (5 "Invalid procedure call or argument" otherwise).
//
// Errors: Add of an existing key raises 457 "This key is already associated
// with an element of this collection"; Remove of a missing key, and renaming
// a missing key, raise 32811 "Element not found". Reading Item of a missing
// key adds the key with an Empty item, as scripts expect.
//
// Every operation is O(1) on average; removed entries are compacted away once
// they outnumber the live ones.
//
// The entries and their index count against the scripts' memory budget
// (script_memory.h): an entry that would not fit is error 7.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "qm/automation/dispatch_object.h"
#include "qm/automation/text.h"
#include "qm/automation/variant.h"

namespace qm::automation {

class Dictionary final : public DispatchObject {
public:
    Dictionary();
    ~Dictionary() override;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;
    static const ClassDescription& description();

    void add(const Variant& key, const Variant& item);
    bool exists(const Variant& key) const;
    // The item of a key, adding the key with an Empty item when it is missing.
    Variant& item(const Variant& key);
    // The item of a key, or null; never adds.
    const Variant* find(const Variant& key) const;
    // Stores an item under a key, adding the key when it is missing.
    void setItem(const Variant& key, const Variant& item);
    void remove(const Variant& key);
    void removeAll() noexcept;
    void renameKey(const Variant& key, const Variant& newKey);
    std::int32_t count() const noexcept { return static_cast<std::int32_t>(index_.size()); }

    CompareMode compareMode() const noexcept { return compareMode_; }
    // Accepts the script values 0, 1 and 2 (2 behaves as 1).
    void setCompareMode(std::int32_t mode);

    // Zero-based arrays of the keys and of the items, in insertion order.
    Variant keys() const;
    Variant items() const;

private:
    // A key as it is compared: numbers by value, strings (folded in text mode)
    // and objects by identity.
    using KeyIdentity = std::variant<std::monostate, double, std::string, const Dispatch*>;
    struct KeyIdentityHash {
        std::size_t operator()(const KeyIdentity& key) const noexcept;
    };
    struct Entry {
        Variant key;
        Variant item;
        bool removed = false;
    };

    KeyIdentity identityOf(const Variant& key) const;
    void compactIfSparse();
    // Asks the budget for room for one more entry under `identity`.
    void ensureRoomForEntry(const KeyIdentity& identity) const;
    static std::size_t identityBytes(const KeyIdentity& identity) noexcept;
    // Counts the entries and the index against the budget as they are now.
    void accountStorage() noexcept;

    std::vector<Entry> entries_;
    std::unordered_map<KeyIdentity, std::size_t, KeyIdentityHash> index_;
    std::size_t removedEntries_ = 0;
    CompareMode compareMode_ = CompareMode::Binary;
    std::int32_t compareModeValue_ = 0;
    std::size_t identityTextBytes_ = 0;  // the heap of the index's string keys
    std::size_t charged_ = 0;            // what the budget counts for this dictionary
};

}  // namespace qm::automation
