// The datatype registry: code -> (value class, name, factory), ordered by
// code, plus a reverse index from value class to its lowest code so that
// asking a value for its code does not walk the table.

#include "opf/datatype_registry.h"

#include <array>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "opf/property.h"

namespace opf {

struct datatype_registry::entry {
    std::type_index value_class;
    factory make;
    std::string name;
};

struct datatype_registry::impl {
    std::map<std::uint32_t, entry> by_code;
    std::unordered_map<std::type_index, std::uint32_t> lowest_code_of_class;
    // The factories of the small codes (every code in use) by code: a file
    // makes millions of values, and walking the tree for each was a tenth
    // of opening one. Map nodes stay put, so the pointers stay valid.
    std::vector<const factory*> factory_of_small_code;
    // Counts the registrations, so that the codes remembered by code_of are
    // forgotten when a registration could have changed one.
    std::uint64_t generation = 0;
};

namespace {

// Codes up to this one find their factory by index.
constexpr std::uint32_t largest_small_code = 255;

// The codes code_of found last, by the address of the class's type_info.
// Writing a model asks for the code of every value, nearly all of a handful
// of classes; hashing the class name (what a type_index lookup does) each
// time was a tenth of saving. The same address always means the same class;
// a class reached through another address is simply looked up again.
struct recent_class_codes {
    static constexpr std::size_t size = 8;
    std::uint64_t generation = ~std::uint64_t{0};
    std::array<const std::type_info*, size> classes{};
    std::array<std::uint32_t, size> codes{};
    std::size_t next = 0;
};

thread_local recent_class_codes recent_codes;

// Where the thread's recent codes are, as a plain thread-local word read at
// a fixed offset from the thread pointer (the initial-exec model): in a
// shared library the codes themselves are reached through a call into the
// loader, asked for every value a model file writes.
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit recent_class_codes* recent_codes_at = nullptr;

[[gnu::noinline]] recent_class_codes& find_recent_codes() {
    recent_codes_at = &recent_codes;
    return recent_codes;
}

}  // namespace

datatype_registry& datatype_registry::instance() {
    static datatype_registry registry;
    return registry;
}

datatype_registry::impl& datatype_registry::data() const {
    static impl table;
    return table;
}

void datatype_registry::add(std::uint32_t code, const std::type_info& value_class, factory make, std::string name) {
    if (code == datatype::none) return;
    impl& table = data();
    const std::type_index type(value_class);
    const auto [added, inserted] = table.by_code.try_emplace(code, entry{type, std::move(make), std::move(name)});
    if (!inserted) return;
    ++table.generation;
    if (code <= largest_small_code) {
        if (table.factory_of_small_code.size() <= code) table.factory_of_small_code.resize(code + 1, nullptr);
        table.factory_of_small_code[code] = &added->second.make;
    }
    auto [lowest, first_of_class] = table.lowest_code_of_class.try_emplace(type, code);
    if (!first_of_class && code < lowest->second) lowest->second = code;
}

abstract_property* datatype_registry::create(std::uint32_t code) const {
    // Code 0 is the unsigned-int value of the meta attribute "Property
    // Class": it has no registered datatype (code_of answers 0 for it), yet
    // records written with code 0 must read back as that value.
    if (code == datatype::none) return new uint_property;
    const impl& table = data();
    if (code < table.factory_of_small_code.size()) {
        const factory* make = table.factory_of_small_code[code];
        return make != nullptr && *make ? (*make)() : nullptr;
    }
    const auto it = table.by_code.find(code);
    if (it == table.by_code.end() || !it->second.make) return nullptr;
    return it->second.make();
}

std::uint32_t datatype_registry::code_of(const abstract_property& value) const {
    const impl& table = data();
    const std::type_info& value_class = typeid(value);
    recent_class_codes* const held = recent_codes_at;
    recent_class_codes& recent = held != nullptr ? *held : find_recent_codes();
    if (recent.generation != table.generation) recent = recent_class_codes{table.generation};
    for (std::size_t i = 0; i < recent_class_codes::size; ++i)
        if (recent.classes[i] == &value_class) return recent.codes[i];
    const auto it = table.lowest_code_of_class.find(std::type_index(value_class));
    const std::uint32_t code = it == table.lowest_code_of_class.end() ? datatype::none : it->second;
    recent.classes[recent.next] = &value_class;
    recent.codes[recent.next] = code;
    recent.next = (recent.next + 1) % recent_class_codes::size;
    return code;
}

bool datatype_registry::has_record_form(const abstract_property& value) const {
    return code_of(value) != datatype::none || typeid(value) == typeid(uint_property);
}

const std::string& datatype_registry::name_of(std::uint32_t code) const {
    static const std::string no_name;
    const impl& table = data();
    const auto it = table.by_code.find(code);
    return it == table.by_code.end() ? no_name : it->second.name;
}

bool datatype_registry::contains(std::uint32_t code) const { return data().by_code.contains(code); }

std::vector<std::uint32_t> datatype_registry::codes() const {
    std::vector<std::uint32_t> result;
    result.reserve(data().by_code.size());
    for (const auto& [code, e] : data().by_code) result.push_back(code);
    return result;
}

namespace {

template <class Value>
void add_framework_datatype(std::uint32_t code, const char* name) {
    datatype_registry::instance().add(
        code, typeid(Value), [] { return new Value; }, name);
}

}  // namespace

void register_framework_datatypes() {
    // Registration order as the framework has always done it; the table is
    // ordered by code regardless, and a second call is refused code by code.
    add_framework_datatype<bool_property>(datatype::boolean, "Boolean");
    add_framework_datatype<vector_property>(datatype::vector, "Vector");
    add_framework_datatype<short_property>(datatype::short_int, "Short");
    add_framework_datatype<int_property>(datatype::integer, "Integer");
    add_framework_datatype<long_property>(datatype::long_int, "Long");
    add_framework_datatype<string_property>(datatype::string, "String");
    add_framework_datatype<double_property>(datatype::real, "Double");
    add_framework_datatype<reference_property>(datatype::object_reference, "Object Reference");
    add_framework_datatype<long_long_property>(datatype::long_long, "Long Long");
    add_framework_datatype<model_id_property>(datatype::model_id, "Model Id");
    add_framework_datatype<id_map_property>(datatype::id_map, "Id Map");
}

}  // namespace opf
