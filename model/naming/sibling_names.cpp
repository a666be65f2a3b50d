// The per-model index of sibling names behind unique default names.

#include "naming/sibling_names.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "naming/name_holders.h"
#include "naming/naming_ids.h"
#include "naming/per_model.h"
#include "opf/guid.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/open_transaction.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/transaction_changes.h"
#include "opf/value_read.h"

namespace nbx::naming {
namespace {

// A name in the form names are compared in (opf::equals_no_case): ASCII
// letters lower-cased.
std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = opf::ascii::to_lower(c);
    return out;
}

// Whether `text`, folded, is `folded_text`; no folded copy is made.
bool equalsFolded(std::string_view folded_text, std::string_view text) {
    if (folded_text.size() != text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (opf::ascii::to_lower(text[i]) != folded_text[i]) return false;
    return true;
}

// The object's name where it is held, as opf::value_of reads it (empty
// for none); it lives as long as the read.
struct name_read {
    explicit name_read(const opf::object* o) : value(o->read_property(naming::name)) {
        if (const std::string* held = value.as<std::string>()) text = *held;
    }
    opf::value_ref value;
    std::string_view text;
};

// The owner id of a global scope: no object has id 0.
constexpr std::uint32_t global_owner = 0;

using scope_key = std::uint64_t;
scope_key keyOf(std::uint32_t owner, std::uint32_t type) { return (std::uint64_t{owner} << 32) | type; }

// Eight bytes of a name with ASCII 'A'..'Z' lowered (opf::ascii::to_lower
// of each), every other byte as it is.
std::uint64_t lowered(std::uint64_t bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t high = 0x8080808080808080ULL;
    const std::uint64_t low7 = bytes & ~high;
    const std::uint64_t fromA = low7 + ones * (0x80 - 'A');      // high bit where >= 'A'
    const std::uint64_t pastZ = low7 + ones * (0x80 - 'Z' - 1);  // high bit where > 'Z'
    const std::uint64_t upper = fromA & ~pastZ & ~bytes & high;
    return bytes | (upper >> 2);
}

// The folded names are kept as 64-bit hashes: a model of a million columns
// would otherwise hold each name twice more. Two names of one hash only
// make a candidate more, which the check against the object turns away.
// The hash is of the folded form, taken from the name as it is eight
// bytes at a time: no folded copy is made.
std::uint64_t foldedHash(std::string_view name) {
    constexpr std::uint64_t mix = 0xFF51AFD7ED558CCDULL;
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ (std::uint64_t{name.size()} * 0xC2B2AE3D27D4EB4FULL);
    auto take = [&](std::uint64_t bytes) {
        h = (h ^ lowered(bytes)) * mix;
        h ^= h >> 32;
    };
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, name.data() + at, 8);
        take(bytes);
    }
    if (at < name.size()) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, name.data() + at, name.size() - at);
        take(bytes);
    }
    return h;
}

// The numbers a name ends with; 0 without digits (numbered names start at 1).
std::uint64_t trailingNumber(std::string_view name) {
    std::size_t at = name.size();
    while (at > 0 && name[at - 1] >= '0' && name[at - 1] <= '9') --at;
    if (at == name.size() || name.size() - at > 18) return 0;
    std::uint64_t n = 0;
    for (std::size_t i = at; i < name.size(); ++i) n = n * 10 + static_cast<std::uint64_t>(name[i] - '0');
    return n;
}

// Where an object stands in the index: its owner, type, the hash of its
// folded name, the number the name ends with (0 for none or one beyond
// 32 bits: no floor of numbered names reaches that far) and "N Value" when
// it was last read, and the scope of its owner it was put in (the scope's
// generation, 0 for none). A record per object id: a model's ids are dense.
struct placement {
    std::uint32_t owner = 0;
    std::uint32_t type = 0;
    std::uint32_t name_low = 0;   // the name's hash in two halves: a record
    std::uint32_t name_high = 0;  // of four-byte fields takes no padding
    std::uint32_t number = 0;
    std::int32_t n_value = 0;
    std::uint32_t local_generation = 0;

    std::uint64_t name() const { return (std::uint64_t{name_high} << 32) | name_low; }
    bool placed() const { return type != 0; }
    // The same owner, type, name and "N Value": where it was put stays.
    bool sameAs(const placement& other) const {
        return owner == other.owner && type == other.type && name_low == other.name_low &&
               name_high == other.name_high && n_value == other.n_value;
    }
};

// An object in the middle of its creation or deletion: it is read once it
// is made (or gone).
bool inTheMaking(const opf::object& o) {
    const std::int32_t state = o.state();
    return state == opf::state_being_created || state == opf::state_being_deleted;
}

placement placementOf(const opf::object* o) {
    const opf::object* owner = o->owner();
    const name_read name(o);
    const std::uint64_t hash = foldedHash(name.text);
    const std::uint64_t number = trailingNumber(name.text);
    return placement{owner != nullptr ? owner->id() : 0,
                     o->type(),
                     static_cast<std::uint32_t>(hash),
                     static_cast<std::uint32_t>(hash >> 32),
                     number <= UINT32_MAX ? static_cast<std::uint32_t>(number) : 0,
                     opf::value_of<std::int32_t>(*o, naming::n_value, 0),
                     0};
}

// The key of a name in one scope: every scope (each time it is built)
// takes a generation of its own, so one table serves every scope.
std::uint64_t nameKey(std::uint32_t generation, std::uint64_t name_hash) {
    std::uint64_t k = name_hash ^ (std::uint64_t{generation} * 0x9E3779B97F4A7C15ULL);
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDULL;
    k ^= k >> 33;
    return k;
}

// The stem of the n-th numbered name: the cuts of every digit count up to
// n's, as the numbers are tried one after another.
std::string stemFor(std::string stem, std::size_t digits, std::int32_t maxLength) {
    for (std::size_t d = 1; d <= digits; ++d) {
        const auto room = static_cast<std::int64_t>(maxLength) - static_cast<std::int64_t>(d) - 1;
        if (maxLength >= 0 && room > 0 && stem.size() > static_cast<std::size_t>(room))
            stem.resize(static_cast<std::size_t>(room));
    }
    return stem;
}

// stem + separator + n, the stem cut as the numbers up to n cut it.
std::string numberedName(const std::string& stem, const std::string& separator, std::int32_t maxLength,
                         std::uint64_t n) {
    const std::string digits = std::to_string(n);
    return stemFor(stem, digits.size(), maxLength) + separator + digits;
}

// The names stem + separator + n, n = 1, 2, ..., in their folded form, and
// the floor: every number below it is held by a member of the scope.
struct numbered_names {
    std::string stem;
    std::string separator;
    std::int32_t maxLength = -1;
    std::uint64_t floor = 1;

    std::string name(std::uint64_t n) const { return numberedName(stem, separator, maxLength, n); }
    // The number of the family a name is (ignoring case), or 0.
    std::uint64_t numberOf(std::string_view text) const {
        const std::uint64_t n = trailingNumber(text);
        return n != 0 && opf::equals_no_case(name(n), text) ? n : 0;
    }
    // Whether a name of that hash ending in `number` is the family's name of it.
    bool isNamed(std::uint64_t number, std::uint64_t name_hash) const {
        return number != 0 && foldedHash(name(number)) == name_hash;
    }
};

// The n-th name of a family as given, and the hash of its folded form. New objects of a
// kind mostly ask for the very name the one before them took (and gave up
// on being renamed): the last one worked out is kept.
class family_name {
public:
    const family_name& of(const std::string& stem, const std::string& separator, std::int32_t maxLength,
                          std::uint64_t n) {
        if (made_ && n == n_ && maxLength == maxLength_ && stem == stem_ && separator == separator_) return *this;
        name = numberedName(stem, separator, maxLength, n);
        hash = foldedHash(name);
        stem_ = stem;
        separator_ = separator;
        maxLength_ = maxLength;
        n_ = n;
        made_ = true;
        return *this;
    }

    std::string name;
    std::uint64_t hash = 0;

private:
    bool made_ = false;
    std::string stem_;
    std::string separator_;
    std::int32_t maxLength_ = -1;
    std::uint64_t n_ = 0;
};

// How many members of a scope hold each "N Value", ascending by value. A
// new member mostly takes the largest value plus one: an append. A sorted
// vector, where a tree took a node of 48 bytes per value held.
class value_counts {
public:
    void add(std::int32_t value) {
        if (counts_.empty() || counts_.back().first < value) {
            counts_.emplace_back(value, 1);
            return;
        }
        const auto at = std::lower_bound(counts_.begin(), counts_.end(), value,
                                         [](const auto& held, std::int32_t v) { return held.first < v; });
        if (at != counts_.end() && at->first == value)
            ++at->second;
        else
            counts_.emplace(at, value, 1);
    }
    void remove(std::int32_t value) {
        const auto at = std::lower_bound(counts_.begin(), counts_.end(), value,
                                         [](const auto& held, std::int32_t v) { return held.first < v; });
        if (at != counts_.end() && at->first == value && --at->second == 0) counts_.erase(at);
    }
    // (value, members holding it), ascending.
    const std::vector<std::pair<std::int32_t, std::uint32_t>>& held() const { return counts_; }

private:
    std::vector<std::pair<std::int32_t, std::uint32_t>> counts_;
};

// The types some model's index has kept a scope of since the run began: a
// touch of any other type (most touches: figures, keys, indexes) passes
// without its model being found. It only grows, so a type in it is merely
// looked at more closely; ids beyond its reach always are. Models on other
// threads share it: a model's own index sets the bits it asks about on its
// own thread, so relaxed reads and writes are enough.
class types_ever_kept {
public:
    void add(std::uint32_t type) {
        if (type < reach) words_[type / 64].fetch_or(bitOf(type), std::memory_order_relaxed);
    }
    bool mayBeKept(std::uint32_t type) const {
        return type >= reach || (words_[type / 64].load(std::memory_order_relaxed) & bitOf(type)) != 0;
    }

private:
    static constexpr std::uint32_t reach = 1u << 16;
    static constexpr std::uint64_t bitOf(std::uint32_t type) { return std::uint64_t{1} << (type % 64); }
    std::array<std::atomic<std::uint64_t>, reach / 64> words_{};
};

constinit types_ever_kept everKept;

// The holders of each name are in the index's one table, under the scope's
// generation (nameKey).
struct scope {
    std::uint32_t generation = 0;
    std::uint32_t members = 0;
    std::vector<numbered_names> families;
    // How many members hold each "N Value" (0 for none).
    value_counts n_values;
};

class model_index final : public model_root_observer {
public:
    explicit model_index(opf::model& m) : model_root_observer(m), model_id_(m.model_id()) {}

    bool notify(opf::subject&, const opf::message& msg) override;

    // An object of a type no scope is kept for is not followed: a scope
    // made later reads its members from the model.
    void touch(const opf::object& o) {
        if (!keepsType(o.type())) return;
        // Each value a change sets touches the object again: one entry for a
        // run of touches, as a catch-up reads it once where it came first.
        const std::uint32_t id = o.id();
        if (dirty_.empty() || dirty_.back() != id) dirty_.push_back(id);
    }

    // With `waiting`, the object that asks: it counts as a member while it
    // waits to be read (see catchUp), and is among the answers when it holds
    // the name and `withWaiting` asks for it.
    std::vector<opf::object*> namesakes(std::uint32_t owner, std::uint32_t type, const std::string& name,
                                        const opf::object* waiting, bool withWaiting);
    const std::vector<std::pair<std::int32_t, std::uint32_t>>& nValues(std::uint32_t owner, std::uint32_t type) {
        return scopeOf(owner, type).n_values.held();
    }
    bool isPlaced(std::uint32_t id, std::int32_t& n_value) const {
        const placement* p = placementAt(id);
        if (p == nullptr) return false;
        n_value = p->n_value;
        return true;
    }
    // The first free name of the family stem + separator + n in the scope
    // (sibling_names::firstFreeName), the scope made or counted once.
    bool firstFreeName(const opf::object* o, std::uint32_t owner, const std::string& stem, const std::string& separator,
                       std::int32_t maxLength, std::string& name);
    // Brings the index up to the model: after it every answer is the model's.
    // `waiting`, when given and not placed yet, is left to the next catch-up:
    // a new object whose name is about to be set asks whether the new name
    // is taken, and its default name would be placed only to be taken out
    // again. The answers that follow count it in themselves. `asking`, the
    // object the question is about, is at hand: while it is being made it
    // is left for later as reread() would leave it, without being found.
    void catchUp(const opf::object* asking, const opf::object* waiting = nullptr);

private:
    // The family of numbered names of the scope, kept from one question to the next.
    // Asked for each default name: the stem is compared in its folded form
    // where it stands, and folded into a family of its own only when new.
    static numbered_names& family(scope& s, std::string_view stem, const std::string& separator,
                                  std::int32_t maxLength) {
        for (numbered_names& f : s.families)
            if (f.maxLength == maxLength && f.separator == separator && equalsFolded(f.stem, stem)) return f;
        return s.families.emplace_back(numbered_names{folded(stem), separator, maxLength});
    }
    // Calls found(o) for each member of the scope but `passed` (an id, 0
    // for none) that holds the name (ignoring case, `name_hash` its folded
    // form's hash); a holder that no longer holds it
    // is read again (the index stays the model's).
    template <class Found>
    void forEachHolder(const scope& s, std::uint32_t owner, std::uint32_t type, const std::string& name,
                       std::uint64_t name_hash, std::uint32_t passed, Found&& found);
    // Whether a member of the scope other than `o` holds the name, ignoring case.
    bool heldByAnother(const scope& s, const opf::object* o, std::uint32_t owner, const family_name& name);
    void dropAll();
    // An undo or a redo, heard by one of its brackets.
    void replayed(const opf::message& msg);
    // What a replayed change may have given another name: its objects, and
    // those that inherit the names of an object whose names or templates changed.
    void touchChanged(const opf::recorded_change& change);
    void touchInheritors(const opf::object* from);
    bool transactionsStillThere(const opf::tran_begin_message* innermost, std::uint32_t index) const;
    void followOpenTransactions(const opf::tran_begin_message* innermost, std::uint32_t index);
    scope& scopeOf(std::uint32_t owner, std::uint32_t type, const opf::object* waiting = nullptr);
    bool keepsType(std::uint32_t type) const { return keptKindsOf(type) != 0; }
    // Which kinds of scope are kept of the type (kept_local, kept_global).
    std::uint8_t keptKindsOf(std::uint32_t type) const { return type < kept_types_.size() ? kept_types_[type] : 0; }
    // Whether the object is a member of its owner's children that the index has not read yet.
    bool waits(const opf::object* o) const {
        return o != nullptr && o->state() == opf::state_normal && placementAt(o->id()) == nullptr;
    }
    scope* existingScope(std::uint32_t owner, std::uint32_t type) {
        if ((keptKindsOf(type) & (owner == global_owner ? kept_global : kept_local)) == 0) return nullptr;
        const scope_key key = keyOf(owner, type);
        if (last_scope_ != nullptr && key == last_key_) return last_scope_;
        const auto found = scopes_.find(key);
        if (found == scopes_.end()) return nullptr;
        rememberScope(key, found->second);
        return &found->second;
    }
    // The questions about one new object, and the read of it that follows,
    // mostly ask about one scope in a row: it is found without a look-up.
    void rememberScope(scope_key key, scope& s) {
        last_key_ = key;
        last_scope_ = &s;
    }
    void build(std::uint32_t owner, std::uint32_t type);
    void reread(std::uint32_t id, std::vector<std::uint32_t>& later);
    // The kept scopes an object of that owner (an id) and type joins: its
    // owner's children of its type, and every object of its type. Each is
    // looked up once per object read.
    struct kept_scopes {
        scope* local = nullptr;
        scope* global = nullptr;
        bool any() const { return local != nullptr || global != nullptr; }
    };
    kept_scopes keptScopesOf(std::uint32_t owner, std::uint32_t type) {
        if (keptKindsOf(type) == 0) return {};
        return {owner != global_owner ? existingScope(owner, type) : nullptr, existingScope(global_owner, type)};
    }
    // `scopes` are those of `now`'s owner and type.
    void place(std::uint32_t id, const placement* now, const kept_scopes& scopes);
    // The record of a placed object, null for one not placed.
    const placement* placementAt(std::uint32_t id) const {
        const placement* p = nullptr;
        if (id < placements_.size()) {
            p = &placements_[id];
        } else if (const auto far = far_placements_.find(id); far != far_placements_.end()) {
            p = &far->second;
        }
        return p != nullptr && p->placed() ? p : nullptr;
    }
    // The record of the id, made empty where there is none.
    placement& slotOf(std::uint32_t id);
    // Records the object as placed in the scopes there are for it.
    void insert(std::uint32_t id, const placement& p);
    void insert(std::uint32_t id, placement p, const kept_scopes& scopes);
    // Takes the object out of its scopes and forgets its record.
    void erase(std::uint32_t id);
    // Takes the id out of one scope's holders of the name; false when it was not there.
    bool eraseHolder(std::uint32_t generation, std::uint64_t name_hash, std::uint32_t id);
    void leave(scope& s, const placement& p);
    bool holds(const opf::object* o, std::uint32_t owner, std::uint32_t type, const std::string& name) const;

    opf::guid model_id_;
    // Indexed by object id. Ids are dense in a model made here; a file may
    // carry ones far apart (its next id is its own to say), and those are
    // kept aside, so that memory follows the objects there are.
    std::vector<placement> placements_;
    std::unordered_map<std::uint32_t, placement> far_placements_;
    name_holders holders_;
    std::unordered_map<scope_key, scope> scopes_;
    // By type id: which kinds of scope of the type are kept (scopes go only
    // all at once), so that an object is looked for only in scopes there are.
    static constexpr std::uint8_t kept_local = 1;
    static constexpr std::uint8_t kept_global = 2;
    std::vector<std::uint8_t> kept_types_;
    // The scope found last (scopes are node-held: it stays where it is until they all go).
    scope_key last_key_ = 0;
    scope* last_scope_ = nullptr;
    std::uint32_t last_generation_ = 0;
    std::vector<std::uint32_t> dirty_;
    // What a catch-up reads, and the ids it has read when they are many;
    // kept with their room, as every few changes bring a catch-up.
    std::vector<std::uint32_t> pending_;
    std::unordered_set<std::uint32_t> seen_;
    // The innermost transaction open when changes were last taken in: the
    // index of its begin in the history and its id. The transactions around
    // it are gone only if it is gone too, and one begun since took in
    // nothing that a touch did not mark. Transaction ids only grow until an
    // undo, which no open transaction sees (and which stops the following),
    // so a begin found again at its index with its id is the same transaction.
    bool following_ = false;
    // A question asked while the history replays reads the model half
    // replayed: the index is then built afresh, and again once the replay is over.
    bool asked_in_replay_ = false;
    std::uint32_t innermost_index_ = 0;
    std::uint32_t innermost_id_ = 0;
    family_name last_asked_;
};

constinit per_model<model_index> indexes;

per_model<model_index>& indexRegistry() { return indexes; }

model_index* existingIndex(const opf::model* m) { return indexRegistry().find(m); }

model_index& indexOf(opf::model& m) { return indexRegistry().of(m); }

bool model_index::notify(opf::subject&, const opf::message& msg) {
    if (indexRegistry().forgetOnClose(model_, msg)) return true;
    switch (msg.kind()) {
    case opf::message_kind::tran_begin:
    case opf::message_kind::tran_end:
        // A replayed bracket is an undo or a redo: objects changed without hooks.
        if (!msg.flag_a()) {
            replayed(msg);
        } else if (msg.kind() == opf::message_kind::tran_end) {
            // Nothing is open any more, and the history may now be trimmed
            // from its front: the next transaction is followed afresh.
            following_ = false;
        }
        return true;
    case opf::message_kind::tran_rollback: dropAll(); return true;
    default: return true;
    }
}

void model_index::dropAll() {
    // Their memory goes too: an undo of a large build would keep it.
    std::vector<placement>().swap(placements_);
    std::unordered_map<std::uint32_t, placement>().swap(far_placements_);
    holders_.clear();
    scopes_.clear();
    std::vector<std::uint8_t>().swap(kept_types_);
    last_scope_ = nullptr;
    dirty_.clear();
    following_ = false;
}

// An undo is heard first by its begin, while the transaction it undoes is
// still the last in the history; a redo last by its end, with the
// transaction it redid back in the history. Either way the objects the
// transaction changed are read again before the next answer, and the rest
// of the index stays: an undo costs what the transaction holds, not what
// the model holds.
void model_index::replayed(const opf::message& msg) {
    following_ = false;
    const bool closing = msg.kind() == opf::message_kind::tran_end;
    if (closing && asked_in_replay_) {
        asked_in_replay_ = false;
        dropAll();
        return;
    }
    const opf::tran_begin_message* begin = msg.as_tran_begin();
    const opf::tran_end_message* end = msg.as_tran_end();
    const std::uint32_t id = begin != nullptr ? begin->transaction_id() : end != nullptr ? end->transaction_id() : 0;
    // The closing bracket of an undo names no transaction: nothing is left to read.
    if (id == 0) return;
    opf::for_each_change_of_last_transaction(model_, id,
                                             [this](const opf::recorded_change& change) { touchChanged(change); });
}

void model_index::touchChanged(const opf::recorded_change& change) {
    if (change.subject != nullptr) touch(*change.subject);
    const bool names = change.property_id == naming::name || change.property_id == naming::n_value;
    const bool templates =
        change.kind >= opf::message_kind::inherits_add && change.kind <= opf::message_kind::inherits_replace;
    if (change.subject != nullptr && (names || templates)) touchInheritors(change.subject);
}

// The hooks of a change hear it on every object that inherits the value, and
// touch each; a replay runs no hook.
void model_index::touchInheritors(const opf::object* from) {
    std::vector<const opf::object*> open{from};
    std::unordered_set<const opf::object*> seen;
    while (!open.empty()) {
        const opf::object* o = open.back();
        open.pop_back();
        for (const opf::object* inheriting : o->inheriting_objects()) {
            const bool follows = [inheriting] {
                for (const std::uint32_t property : {naming::name, naming::n_value})
                    if (!inheriting->has_local_property(property) && !inheriting->is_not_inheritable(property))
                        return true;
                return false;
            }();
            if (!follows || !seen.insert(inheriting).second) continue;
            touch(*inheriting);
            open.push_back(inheriting);
        }
    }
}

bool model_index::transactionsStillThere(const opf::tran_begin_message* innermost, std::uint32_t index) const {
    if (!following_) return true;
    // Still the innermost one: nothing it holds was rolled back.
    if (innermost != nullptr && index == innermost_index_ && innermost->transaction_id() == innermost_id_) return true;
    if (model_.history_message_kind(innermost_index_) != opf::message_kind::tran_begin) return false;
    const auto* begin = dynamic_cast<const opf::tran_begin_message*>(model_.history_message(innermost_index_));
    return begin != nullptr && begin->transaction_id() == innermost_id_;
}

// Where the next answer stands: inside the innermost open transaction, if any.
void model_index::followOpenTransactions(const opf::tran_begin_message* innermost, std::uint32_t index) {
    following_ = innermost != nullptr;
    if (!following_) return;
    innermost_index_ = index;
    innermost_id_ = innermost->transaction_id();
}

void model_index::catchUp(const opf::object* asking, const opf::object* waiting) {
    // A model read from a file into this one is another model.
    if (model_.model_id() != model_id_) {
        dropAll();
        model_id_ = model_.model_id();
    }
    if (!asked_in_replay_ && (model_.in_undo() || model_.in_redo())) {
        asked_in_replay_ = true;
        dropAll();
    }
    std::uint32_t index = 0;
    const opf::tran_begin_message* innermost = opf::innermost_transaction(model_, &index);
    // Still inside the transaction followed (every question of a build):
    // nothing it holds was rolled back, and it stays the one followed.
    const bool same =
        following_ && innermost != nullptr && index == innermost_index_ && innermost->transaction_id() == innermost_id_;
    if (!same) {
        if (!transactionsStillThere(innermost, index)) dropAll();
        followOpenTransactions(innermost, index);
    }
    if (dirty_.empty()) return;
    // What is read again later (an object still being made) goes back to
    // the dirty list; reading changes nothing that would touch.
    pending_.swap(dirty_);
    // An object touched again and again since the last catch-up (each mark
    // and value its creation sets) is read once, where it was first touched:
    // nothing between the reads of one catch-up changes the model.
    // A short list (the usual one) is searched, a long one hashed.
    constexpr std::size_t searched = 32;
    const bool hashed = pending_.size() > searched;
    if (hashed) seen_.reserve(pending_.size());
    const std::uint32_t left = waits(waiting) ? waiting->id() : 0;
    const std::uint32_t asking_id = asking != nullptr ? asking->id() : 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const std::uint32_t id = pending_[i];
        const auto before = pending_.begin() + static_cast<std::ptrdiff_t>(i);
        const bool again = hashed ? !seen_.insert(id).second : std::find(pending_.begin(), before, id) != before;
        if (again) continue;
        if (id == left || (id == asking_id && inTheMaking(*asking)))
            dirty_.push_back(id);
        else
            reread(id, dirty_);
    }
    pending_.clear();
    if (hashed) seen_.clear();
}

// An object in the middle of its creation or deletion is read again next
// time; one that is gone leaves the index.
void model_index::reread(std::uint32_t id, std::vector<std::uint32_t>& later) {
    const opf::object* o = model_.find_object(id);
    if (o == nullptr) return place(id, nullptr, {});
    if (inTheMaking(*o)) {
        later.push_back(id);
        return;
    }
    // One the index does not place and no kept scope takes stays out, as
    // place() would leave it: its name is not read (a figure's name is
    // worked out from what it shows, a column rule's from its column).
    const opf::object* owner = o->owner();
    const kept_scopes scopes = keptScopesOf(owner != nullptr ? owner->id() : global_owner, o->type());
    if (placementAt(id) == nullptr && !scopes.any()) return;
    const placement now = placementOf(o);
    place(id, &now, scopes);
}

void model_index::place(std::uint32_t id, const placement* now, const kept_scopes& scopes) {
    if (const placement* known = placementAt(id)) {
        if (now != nullptr && known->sameAs(*now)) return;
        // Taking it out changes what the scopes count, never which scopes there are.
        erase(id);
    }
    if (now == nullptr) return;
    // Only objects of a scope the index keeps are followed.
    if (!scopes.any()) return;
    insert(id, *now, scopes);
}

void model_index::insert(std::uint32_t id, const placement& p) { insert(id, p, keptScopesOf(p.owner, p.type)); }

// The scopes an object of that placement belongs to: its owner's children
// of its type, and every object of its type.
void model_index::insert(std::uint32_t id, placement p, const kept_scopes& scopes) {
    auto join = [&](scope& s) {
        holders_.add(nameKey(s.generation, p.name()), id);
        ++s.members;
        s.n_values.add(p.n_value);
    };
    p.local_generation = 0;
    if (scopes.local != nullptr) {
        p.local_generation = scopes.local->generation;
        join(*scopes.local);
    }
    if (scopes.global != nullptr) join(*scopes.global);
    slotOf(id) = p;
}

placement& model_index::slotOf(std::uint32_t id) {
    if (id < placements_.size()) return placements_[id];
    // An id within twice the records there are grows the vector (by its
    // size at least, so the resizes stay linear in all); one beyond is kept
    // aside until the vector reaches it.
    constexpr std::size_t dense_slack = std::size_t{1} << 16;
    if (std::size_t{id} >= 2 * (placements_.size() + far_placements_.size()) + dense_slack) return far_placements_[id];
    // Grown to the id alone: the vector's own growth keeps the resizes
    // linear, and the room it reserves stays untouched (not resident) until
    // ids reach it. With records kept aside it at least doubles, so that
    // taking them in stays linear too.
    placements_.resize(far_placements_.empty() ? std::size_t{id} + 1
                                               : std::max(std::size_t{id} + 1, 2 * placements_.size()));
    for (auto far = far_placements_.begin(); far != far_placements_.end();) {
        if (far->first < placements_.size()) {
            placements_[far->first] = far->second;
            far = far_placements_.erase(far);
        } else {
            ++far;
        }
    }
    return placements_[id];
}

bool model_index::eraseHolder(std::uint32_t generation, std::uint64_t name_hash, std::uint32_t id) {
    return holders_.remove(nameKey(generation, name_hash), id);
}

void model_index::leave(scope& s, const placement& p) {
    --s.members;
    s.n_values.remove(p.n_value);
    // The name given up may be a number below a floor: that number is free now.
    for (numbered_names& f : s.families)
        if (p.number < f.floor && f.isNamed(p.number, p.name())) f.floor = p.number;
}

void model_index::erase(std::uint32_t id) {
    placement p;
    if (id < placements_.size()) {
        p = std::exchange(placements_[id], placement{});
    } else if (const auto far = far_placements_.find(id); far != far_placements_.end()) {
        p = far->second;
        far_placements_.erase(far);
    }
    // The scope of the owner it was put in may have been built again since
    // (a member moved without telling): then its holder is left over from
    // the scope before and the scope built again does not count it.
    if (p.local_generation != 0 && eraseHolder(p.local_generation, p.name(), id)) {
        scope* s = existingScope(p.owner, p.type);
        if (s != nullptr && s->generation == p.local_generation) leave(*s, p);
    }
    if (scope* s = existingScope(global_owner, p.type); s != nullptr && eraseHolder(s->generation, p.name(), id))
        leave(*s, p);
}

scope& model_index::scopeOf(std::uint32_t owner, std::uint32_t type, const opf::object* waiting) {
    const scope_key key = keyOf(owner, type);
    scope* kept = existingScope(owner, type);
    if (kept == nullptr) {
        scope& made = scopes_.emplace(key, scope{}).first->second;
        if (type >= kept_types_.size()) kept_types_.resize(std::size_t{type} + 1);
        kept_types_[type] |= owner == global_owner ? kept_global : kept_local;
        everKept.add(type);
        made.generation = ++last_generation_;
        build(owner, type);
        rememberScope(key, made);
        return made;
    }
    if (owner != global_owner) {
        // A child moved in or out without telling: count, and build again.
        const opf::object* o = model_.find_object(owner);
        std::size_t members = kept->members;
        if (o != nullptr && waiting != nullptr && waiting->owner() == o && waiting->type() == type && waits(waiting))
            ++members;
        if (o == nullptr || o->num_children_of_type(type) != members) {
            *kept = scope{};
            kept->generation = ++last_generation_;
            build(owner, type);
        }
    }
    return *kept;
}

// Reads the scope's members from the model. A member the index already
// places elsewhere (it moved, or its other scope is kept) is placed afresh.
void model_index::build(std::uint32_t owner, std::uint32_t type) {
    std::vector<opf::object*> all;
    if (owner == global_owner) {
        model_.all_objects(all);
    } else if (const opf::object* o = model_.find_object(owner)) {
        opf::children_by_type(o, all, type);
    }
    for (const opf::object* member : all) {
        if (member->type() != type) continue;
        if (placementAt(member->id()) != nullptr) erase(member->id());
        insert(member->id(), placementOf(member));
    }
}

bool model_index::holds(const opf::object* o, std::uint32_t owner, std::uint32_t type, const std::string& name) const {
    if (o == nullptr || o->type() != type) return false;
    if (owner != global_owner && (o->owner() == nullptr || o->owner()->id() != owner)) return false;
    return opf::equals_no_case(name_read(o).text, name);
}

template <class Found>
void model_index::forEachHolder(const scope& s, std::uint32_t owner, std::uint32_t type, const std::string& name,
                                std::uint64_t name_hash, std::uint32_t passed, Found&& found) {
    std::vector<std::uint32_t> stale;
    holders_.for_each(nameKey(s.generation, name_hash), [&](std::uint32_t id) {
        if (id == passed) return;
        opf::object* o = model_.find_object(id);
        if (holds(o, owner, type, name))
            found(o);
        else
            stale.push_back(id);
    });
    for (const std::uint32_t id : stale) reread(id, dirty_);
}

std::vector<opf::object*> model_index::namesakes(std::uint32_t owner, std::uint32_t type, const std::string& name,
                                                 const opf::object* waiting, bool withWaiting) {
    std::vector<opf::object*> found;
    const std::uint32_t passed = withWaiting || waiting == nullptr ? 0 : waiting->id();
    forEachHolder(scopeOf(owner, type, waiting), owner, type, name, foldedHash(name), passed,
                  [&](opf::object* o) { found.push_back(o); });
    // Still waiting (a scope built afresh has read it): it answers for itself.
    if (withWaiting && waits(waiting) && holds(waiting, owner, type, name))
        found.push_back(model_.find_object(waiting->id()));
    return found;
}

bool model_index::heldByAnother(const scope& s, const opf::object* o, std::uint32_t owner, const family_name& name) {
    bool held = false;
    forEachHolder(s, owner, o->type(), name.name, name.hash, o->id(), [&](const opf::object*) { held = true; });
    return held;
}

bool model_index::firstFreeName(const opf::object* o, std::uint32_t owner, const std::string& stem,
                                const std::string& separator, std::int32_t maxLength, std::string& name) {
    scope& s = scopeOf(owner, o->type());
    // Reading a holder again may lower its floor, never moves it.
    numbered_names& f = family(s, stem, separator, maxLength);
    // The n-th name as given; folded, it is the family's n-th name.
    auto numbered = [&](std::uint64_t n) -> const family_name& {
        return last_asked_.of(stem, separator, maxLength, n);
    };
    // The object may itself hold a number below the floor: it is free for it
    // unless another holds it too. No number lies below the first, so the
    // object's name is read only once the first is taken.
    const std::uint64_t mine = f.floor > 1 ? f.numberOf(name_read(o).text) : 0;
    if (mine != 0 && mine < f.floor) {
        const family_name& candidate = numbered(mine);
        if (!heldByAnother(s, o, owner, candidate)) {
            name = candidate.name;
            return true;
        }
    }
    // One more than the members is always free.
    const std::uint64_t last = s.members + 1;
    for (std::uint64_t n = f.floor; n <= last; ++n) {
        const family_name& candidate = numbered(n);
        if (heldByAnother(s, o, owner, candidate)) continue;
        // Every smaller number is held: the next question starts here.
        f.floor = n;
        name = candidate.name;
        return true;
    }
    return false;
}

}  // namespace

void sibling_names::touch(const opf::object* o) {
    if (o == nullptr || !everKept.mayBeKept(o->type())) return;
    if (model_index* index = existingIndex(o->model())) index->touch(*o);
}

namespace {

// The scope of an object: its owner's children, or the whole model.
bool scopeOf(const opf::object* o, bool global, opf::model*& m, std::uint32_t& owner) {
    m = o != nullptr ? o->model() : nullptr;
    if (m == nullptr) return false;
    if (global) {
        owner = global_owner;
        return true;
    }
    const opf::object* parent = o->owner();
    if (parent == nullptr) return false;
    owner = parent->id();
    return true;
}

std::vector<opf::object*> namesakesOf(const opf::object* o, bool global, const std::string& name, bool withSelf) {
    opf::model* m = nullptr;
    std::uint32_t owner = 0;
    if (!scopeOf(o, global, m, owner)) return {};
    model_index& index = indexOf(*m);
    index.catchUp(o, o);
    return index.namesakes(owner, o->type(), name, o, withSelf);
}

}  // namespace

std::vector<opf::object*> sibling_names::namesakes(const opf::object* o, bool global, const std::string& name) {
    return namesakesOf(o, global, name, true);
}

std::vector<opf::object*> sibling_names::otherNamesakes(const opf::object* o, bool global, const std::string& name) {
    return namesakesOf(o, global, name, false);
}

bool sibling_names::firstFreeName(const opf::object* o, bool global, const std::string& stem,
                                  const std::string& separator, std::int32_t maxLength, std::string& name) {
    opf::model* m = nullptr;
    std::uint32_t owner = 0;
    if (!scopeOf(o, global, m, owner)) return false;
    model_index& index = indexOf(*m);
    index.catchUp(o);
    return index.firstFreeName(o, owner, stem, separator, maxLength, name);
}

std::int32_t sibling_names::largestNValue(const opf::object* o) {
    opf::model* m = nullptr;
    std::uint32_t owner = 0;
    if (!scopeOf(o, false, m, owner)) return 0;
    model_index& index = indexOf(*m);
    index.catchUp(o);
    const std::vector<std::pair<std::int32_t, std::uint32_t>>& held = index.nValues(owner, o->type());
    if (held.empty()) return 0;
    auto largest = held.end() - 1;
    // The object's own value does not count, unless another holds it too.
    std::int32_t own = 0;
    if (largest->second == 1 && index.isPlaced(o->id(), own) && own == largest->first) {
        if (largest == held.begin()) return 0;
        --largest;
    }
    return std::max(largest->first, 0);
}

}  // namespace nbx::naming
