#include "values/meta_property_names.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "opf/meta_changes.h"
#include "opf/meta_model.h"

namespace tpx {
namespace {

// A generation names a few dozen properties of a dozen types: a table of
// this many places keeps them all. A name falls on a pair of places and
// takes the first, moving what was there to the second, so that two names
// asked in turn that fall on one pair do not push each other out.
constexpr std::size_t kPlaces = 256;

// Names are kept in place, up to this length (property names are a few
// words; a longer one is searched each time): the table needs no
// destruction, so a thread reaches it without a guard of its own.
constexpr std::size_t kLongestKeptName = 46;

struct KeptName {
    std::uint64_t generation = 0;  // of KeptNames; 0 never holds
    const opf::meta_object* type = nullptr;
    opf::meta_property* property = nullptr;
    std::uint8_t length = 0;
    std::array<char, kLongestKeptName + 1> name{};

    bool holds(const opf::meta_object& asked, const std::string& text) const {
        return type == &asked && length == text.size() && std::memcmp(name.data(), text.data(), length) == 0;
    }
};

struct KeptNames {
    std::array<KeptName, kPlaces> places{};
    std::uint64_t generation = 1;
    std::uint64_t attributesAt = 0;
    std::uint64_t structureAt = 0;
};

// The first of the pair of places of a name, from the type's address, the
// name's length and its first and last bytes:
// names of one type differ in those far more often than not, and a place
// taken by another name is only asked again.
std::size_t placeOf(const opf::meta_object& type, const std::string& name) {
    const std::size_t n = name.size();
    std::uint64_t head = n;
    std::uint64_t tail = 0;
    if (n >= 8) {
        std::memcpy(&head, name.data(), 8);
        std::memcpy(&tail, name.data() + n - 8, 8);
    } else if (n > 0) {
        head = static_cast<unsigned char>(name[0]) | (static_cast<std::uint64_t>(n) << 8);
        tail = static_cast<unsigned char>(name[n - 1]) |
               (static_cast<std::uint64_t>(static_cast<unsigned char>(name[n / 2])) << 8);
    }
    std::uint64_t mixed = (head ^ (tail << 21 | tail >> 43) ^ reinterpret_cast<std::uintptr_t>(&type) ^
                           (static_cast<std::uint64_t>(n) << 56)) *
                          0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 56) % kPlaces & ~std::size_t{1};
}

// The thread's table, reached once per look-up: each reach of a thread-local
// object of a shared library is a call.
[[gnu::noinline]] KeptNames& keptNames() {
    constinit thread_local KeptNames kept;
    return kept;
}

}  // namespace

opf::meta_property* metaPropertyByOwnName(const opf::meta_object& type, const std::string& name) {
    KeptNames& kept = keptNames();
    const std::uint64_t attributes = opf::meta_attribute_changes::current();
    const std::uint64_t structure = opf::meta_structure_changes::current();
    if (kept.attributesAt != attributes || kept.structureAt != structure) {
        // A name or a property of some type changed, or a type went (and its
        // address may come back as another's): nothing kept holds.
        ++kept.generation;
        kept.attributesAt = attributes;
        kept.structureAt = structure;
    }
    const std::size_t pair = placeOf(type, name);
    KeptName& place = kept.places[pair];
    if (place.generation == kept.generation && place.holds(type, name)) return place.property;
    KeptName& second = kept.places[pair + 1];
    if (second.generation == kept.generation && second.holds(type, name)) return second.property;
    opf::meta_property* property = type.property_by_name(name);
    if (property != nullptr && name.size() <= kLongestKeptName) {
        if (place.generation == kept.generation) second = place;
        place.generation = kept.generation;
        place.type = &type;
        place.property = property;
        place.length = static_cast<std::uint8_t>(name.size());
        std::memcpy(place.name.data(), name.data(), name.size());
    }
    return property;
}

}  // namespace tpx
