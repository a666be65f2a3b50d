#include "values/meta_property_names.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "nbx/database.h"
#include "nbx/model.h"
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

// A name as two words: the first and the last eight bytes of a name of
// eight or more, the first and the last four of one of four to seven, the
// first, middle and last byte of a shorter one. With the name's length they
// are the whole text of a name of up to 16 bytes, so most names are told
// apart without comparing their texts; a longer one compares its middle.
struct NameWords {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
};

constexpr std::size_t kWholeInWords = 16;  // the longest name its words hold whole

NameWords wordsOf(const std::string& name) {
    const std::size_t n = name.size();
    const char* text = name.data();
    NameWords words;
    if (n >= 8) {
        std::memcpy(&words.head, text, 8);
        std::memcpy(&words.tail, text + n - 8, 8);
    } else if (n >= 4) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, text, 4);
        std::memcpy(&last, text + n - 4, 4);
        words.head = first;
        words.tail = last;
    } else if (n > 0) {
        words.head = static_cast<unsigned char>(text[0]);
        words.tail = static_cast<unsigned char>(text[n - 1]) |
                     (static_cast<std::uint64_t>(static_cast<unsigned char>(text[n / 2])) << 8);
    }
    return words;
}

struct KeptName {
    std::uint64_t generation = 0;  // of KeptNames; 0 never holds
    const opf::meta_object* type = nullptr;
    opf::meta_property* property = nullptr;
    NameWords words;
    std::uint8_t length = 0;
    std::array<char, kLongestKeptName + 1> name{};

    bool holds(const opf::meta_object& asked, const std::string& text, const NameWords& askedWords) const {
        if (type != &asked || length != text.size() || words.head != askedWords.head ||
            words.tail != askedWords.tail) {
            return false;
        }
        return length <= kWholeInWords || std::memcmp(name.data() + 8, text.data() + 8, length - kWholeInWords) == 0;
    }
};

struct KeptNames {
    std::array<KeptName, kPlaces> places{};
    std::uint64_t generation = 1;
    std::uint64_t attributesAt = 0;
    std::uint64_t structureAt = 0;
};

// The first of the pair of places of a name, from the type's address, the
// name's length and its words: names of one type differ in those far more
// often than not, and a place taken by another name is only asked again.
std::size_t placeOf(const opf::meta_object& type, std::size_t length, const NameWords& words) {
    std::uint64_t mixed = (words.head ^ (words.tail << 21 | words.tail >> 43) ^
                           reinterpret_cast<std::uintptr_t>(&type) ^ (static_cast<std::uint64_t>(length) << 56)) *
                          0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 56) % kPlaces & ~std::size_t{1};
}

// The thread's table, reached once per look-up: each reach of a thread-local
// object of a shared library is a call.
[[gnu::noinline]] KeptNames& keptNames() {
    constinit thread_local KeptNames kept;
    return kept;
}

// type.property_by_name(name), from what this thread found before when it
// still holds; a null answer is not kept. Inside the library, so that
// metaPropertyNamed() runs it inline.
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
    const NameWords words = wordsOf(name);
    const std::size_t pair = placeOf(type, name.size(), words);
    KeptName& place = kept.places[pair];
    if (place.generation == kept.generation && place.holds(type, name, words)) return place.property;
    KeptName& second = kept.places[pair + 1];
    if (second.generation == kept.generation && second.holds(type, name, words)) return second.property;
    opf::meta_property* property = type.property_by_name(name);
    if (property != nullptr && name.size() <= kLongestKeptName) {
        if (place.generation == kept.generation) second = place;
        place.generation = kept.generation;
        place.type = &type;
        place.property = property;
        place.words = words;
        place.length = static_cast<std::uint8_t>(name.size());
        std::memcpy(place.name.data(), name.data(), name.size());
    }
    return property;
}

}  // namespace

opf::meta_property* metaPropertyNamed(opf::model& model, const opf::meta_object& type, const std::string& name) {
    // Most names are the properties' own; the database kind, which costs a
    // look at the model, is needed only for a product's name of one.
    if (opf::meta_property* property = metaPropertyByOwnName(type, name)) return property;
    return nbx::NBXDatabase::metaPropertyByName(nbx::NBXModel::databaseType(&model), type, name);
}

}  // namespace tpx
