#include "qm/automation/dictionary.h"

#include <functional>
#include <utility>

#include "qm/automation/conversions.h"
#include "qm/automation/invoke.h"
#include "qm/automation/script_error.h"
#include "qm/automation/script_memory.h"
#include "qm/automation/variant_array.h"

namespace qm::automation {
namespace {

// Walks a snapshot of the keys taken when For Each starts, so that changing
// the dictionary inside the loop cannot invalidate the walk.
class KeyEnumerator final : public Enumerator {
public:
    // The keys are taken here, not handed over: g++ 12 at -O1 reads the
    // moved-from temporary of a handed-over Variant as maybe uninitialized.
    explicit KeyEnumerator(const Dictionary& dictionary) : keys_(dictionary.keys()) {}
    bool next(Variant& item) override {
        const auto elements = keys_.array().elements();
        if (position_ >= elements.size()) return false;
        item = elements[position_++];
        return true;
    }
    void reset() override { position_ = 0; }

private:
    Variant keys_;
    std::size_t position_ = 0;
};

// What a stored key or item must be: a value of its own, never a reference
// into the caller's variables.
Variant ownedValue(const Variant& value) { return value.deref(); }

}  // namespace

std::size_t Dictionary::KeyIdentityHash::operator()(const KeyIdentity& key) const noexcept {
    return std::visit(
        [](const auto& value) -> std::size_t {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return 0x9E3779B9u;
            } else {
                return std::hash<T>()(value);
            }
        },
        key);
}

Dictionary::Dictionary() : DispatchObject(description()) {}

Dictionary::~Dictionary() { script_memory::release(charged_); }

namespace {
// What the index spends on an entry besides its key's text: the node with
// its key, position, link and hash, and a bucket.
template <class Identity>
constexpr std::size_t indexEntryBytes = sizeof(Identity) + sizeof(std::size_t) + 3 * sizeof(void*);
}  // namespace

std::size_t Dictionary::identityBytes(const KeyIdentity& identity) noexcept {
    const auto* text = std::get_if<std::string>(&identity);
    return text != nullptr ? script_memory::heapBytes(*text) : 0;
}

void Dictionary::ensureRoomForEntry(const KeyIdentity& identity) const {
    std::size_t bytes = sizeof(Entry) + indexEntryBytes<KeyIdentity> + identityBytes(identity);
    // The entries' storage doubles, the old one going once it is moved.
    if (entries_.size() == entries_.capacity()) bytes += 2 * entries_.capacity() * sizeof(Entry);
    script_memory::ensureRoom(bytes);
}

void Dictionary::accountStorage() noexcept {
    const std::size_t now = entries_.capacity() * sizeof(Entry) + index_.size() * indexEntryBytes<KeyIdentity> +
                            index_.bucket_count() * sizeof(void*) + identityTextBytes_;
    if (now > charged_) {
        script_memory::charge(now - charged_);
    } else {
        script_memory::release(charged_ - now);
    }
    charged_ = now;
}

const ClassDescription& Dictionary::description() {
    static const ClassDescription members =
        ClassBuilder<Dictionary>("Dictionary")
            .method("Add", Arity(2),
                    [](Dictionary& self, Arguments a) {
                        self.add(a[0], a[1]);
                        return Variant();
                    })
            .method("Exists", Arity(1),
                    [](Dictionary& self, Arguments a) { return Variant::ofBoolean(self.exists(a[0])); })
            .property(
                "Item", [](Dictionary& self, Arguments a) { return self.item(a[0]); },
                [](Dictionary& self, Arguments a, const Variant& value) { self.setItem(a[0], value); },
                [](Dictionary& self, Arguments a, const Variant& value) {
                    if (value.type() != VarType::Object) throw ScriptError(RuntimeError::ObjectRequired);
                    self.setItem(a[0], value);
                },
                Arity(1))
            .method("Items", Arity(0), [](Dictionary& self, Arguments) { return self.items(); })
            .method("Keys", Arity(0), [](Dictionary& self, Arguments) { return self.keys(); })
            .method("Remove", Arity(1),
                    [](Dictionary& self, Arguments a) {
                        self.remove(a[0]);
                        return Variant();
                    })
            .method("RemoveAll", Arity(0),
                    [](Dictionary& self, Arguments) {
                        self.removeAll();
                        return Variant();
                    })
            .property("Count", [](Dictionary& self, Arguments) { return Variant::ofLong(self.count()); })
            .property(
                "Key", {}, [](Dictionary& self, Arguments a, const Variant& value) { self.renameKey(a[0], value); }, {},
                Arity(1))
            .property(
                "CompareMode", [](Dictionary& self, Arguments) { return Variant::ofLong(self.compareModeValue_); },
                [](Dictionary& self, Arguments, const Variant& value) { self.setCompareMode(toLong(value)); })
            .defaultMember("Item")
            .enumerable([](Dictionary& self) { return std::make_unique<KeyEnumerator>(self); })
            .build();
    return members;
}

Dictionary::KeyIdentity Dictionary::identityOf(const Variant& key) const {
    const Variant& k = key.deref();
    switch (k.type()) {
    case VarType::Empty: return std::monostate();
    case VarType::Null: raise(RuntimeError::InvalidUseOfNull);
    case VarType::String:
        if (compareMode_ == CompareMode::Text) return foldCase(k.string());
        return k.string();
    case VarType::Object: return static_cast<const Dispatch*>(k.object().get());
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date: {
        const double number = toDouble(k);
        return number == 0.0 ? 0.0 : number;  // one key for 0 and -0
    }
    default: raise(RuntimeError::TypeMismatch);
    }
}

void Dictionary::add(const Variant& key, const Variant& item) {
    KeyIdentity identity = identityOf(key);
    if (index_.contains(identity)) raise(RuntimeError::KeyAlreadyExists);
    ensureRoomForEntry(identity);
    entries_.push_back(Entry{ownedValue(key), ownedValue(item), false});
    identityTextBytes_ += identityBytes(identity);
    index_.emplace(std::move(identity), entries_.size() - 1);
    accountStorage();
}

bool Dictionary::exists(const Variant& key) const { return index_.contains(identityOf(key)); }

const Variant* Dictionary::find(const Variant& key) const {
    const auto found = index_.find(identityOf(key));
    return found == index_.end() ? nullptr : &entries_[found->second].item;
}

Variant& Dictionary::item(const Variant& key) {
    KeyIdentity identity = identityOf(key);
    if (const auto found = index_.find(identity); found != index_.end()) return entries_[found->second].item;
    ensureRoomForEntry(identity);
    entries_.push_back(Entry{ownedValue(key), Variant(), false});
    identityTextBytes_ += identityBytes(identity);
    index_.emplace(std::move(identity), entries_.size() - 1);
    accountStorage();
    return entries_.back().item;
}

// Replaced and removed values are released only when the dictionary is
// consistent again: releasing an object may run code that uses this dictionary.

void Dictionary::setItem(const Variant& key, const Variant& value) {
    Variant owned = ownedValue(value);  // before item(): `value` may live in this dictionary
    const Variant previous = std::exchange(item(key), std::move(owned));
}

void Dictionary::remove(const Variant& key) {
    const auto found = index_.find(identityOf(key));
    if (found == index_.end()) raise(RuntimeError::ElementNotFound);
    // Release what the entry holds now: objects die when the script expects.
    const Entry released = std::exchange(entries_[found->second], Entry{Variant(), Variant(), true});
    identityTextBytes_ -= identityBytes(found->first);
    index_.erase(found);
    ++removedEntries_;
    compactIfSparse();
    accountStorage();
}

void Dictionary::removeAll() noexcept {
    index_.clear();
    // Destroy entries after the index: an item's destructor may run script code
    // that looks at this dictionary, which must then already be empty.
    std::vector<Entry> released;
    released.swap(entries_);
    removedEntries_ = 0;
    identityTextBytes_ = 0;
    accountStorage();
}

void Dictionary::renameKey(const Variant& key, const Variant& newKey) {
    const auto found = index_.find(identityOf(key));
    if (found == index_.end()) raise(RuntimeError::ElementNotFound);
    KeyIdentity newIdentity = identityOf(newKey);
    const std::size_t position = found->second;
    if (const auto clash = index_.find(newIdentity); clash != index_.end()) {
        if (clash->second == position) {  // same key (e.g. other case in text mode)
            entries_[position].key = ownedValue(newKey);
            return;
        }
        raise(RuntimeError::KeyAlreadyExists);
    }
    identityTextBytes_ -= identityBytes(found->first);
    index_.erase(found);
    identityTextBytes_ += identityBytes(newIdentity);
    index_.emplace(std::move(newIdentity), position);
    entries_[position].key = ownedValue(newKey);
    accountStorage();
}

void Dictionary::setCompareMode(std::int32_t mode) {
    if (mode < 0 || mode > 2 || !index_.empty()) raise(RuntimeError::InvalidProcedureCall);
    compareModeValue_ = mode;
    compareMode_ = mode == 0 ? CompareMode::Binary : CompareMode::Text;
}

void Dictionary::compactIfSparse() {
    if (removedEntries_ < 16 || removedEntries_ <= index_.size()) return;
    std::vector<Entry> live;
    live.reserve(index_.size());
    for (Entry& entry : entries_) {
        if (!entry.removed) live.push_back(std::move(entry));
    }
    entries_ = std::move(live);
    removedEntries_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) index_[identityOf(entries_[i].key)] = i;
}

Variant Dictionary::keys() const {
    script_memory::ensureRoom(index_.size() * sizeof(Variant));
    std::vector<Variant> keys;
    keys.reserve(index_.size());
    for (const Entry& entry : entries_) {
        if (!entry.removed) keys.push_back(entry.key);
    }
    return Variant::ofArray(VariantArray::fromElements(std::move(keys)));
}

Variant Dictionary::items() const {
    script_memory::ensureRoom(index_.size() * sizeof(Variant));
    std::vector<Variant> items;
    items.reserve(index_.size());
    for (const Entry& entry : entries_) {
        if (!entry.removed) items.push_back(entry.item);
    }
    return Variant::ofArray(VariantArray::fromElements(std::move(items)));
}

}  // namespace qm::automation
