#include "nbx/property_access.h"

#include "opf/binary_io.h"

namespace nbx {
namespace {

constexpr std::uint32_t schema_property = 54;         // "Schema": the owning schema
constexpr std::uint32_t not_displayed_property = 77;  // "Not Displayed"

}  // namespace

bool getUInt64Property(const opf::object* o, std::uint32_t property_id, std::uint64_t& out) {
    std::int64_t bits = 0;
    if (!getPropValue(o, property_id, bits)) return false;
    out = static_cast<std::uint64_t>(bits);
    return true;
}

void getObjectVectorPropValue(const opf::object* o, std::uint32_t property_id, std::vector<opf::object*>& out) {
    if (o == nullptr) return;
    const opf::value_ref value = o->read_property(property_id);
    const opf::vector_property* list = value.as_vector();
    if (list == nullptr) return;
    out.reserve(out.size() + list->size());
    for (const opf::abstract_property* element : list->elements())
        if (const opf::reference_property* reference = element != nullptr ? element->as_reference() : nullptr)
            out.push_back(reference->value());
}

opf::object*& objectPropValueRef(opf::reference_property* p) {
    static opf::object* fallback = nullptr;
    if (p != nullptr) return p->value();
    fallback = nullptr;
    return fallback;
}

bool& boolPropValueRef(opf::bool_property* p) {
    static bool fallback = false;
    if (p != nullptr) return p->value();
    fallback = false;
    return fallback;
}

std::int32_t& intPropValueRef(opf::int_property* p) {
    static std::int32_t fallback = 0;
    if (p != nullptr) return p->value();
    fallback = 0;
    return fallback;
}

NBXLongStringPair& longStringPairPropValueRef(long_string_pair_property* p) {
    static NBXLongStringPair fallback;
    if (p != nullptr) return p->value();
    fallback = NBXLongStringPair{};
    return fallback;
}

std::string& stringPropertyValue(opf::string_property* p) {
    static std::string fallback;
    if (p != nullptr) return p->value();
    fallback.clear();
    return fallback;
}

std::int16_t& shortValueRef(opf::short_property* p) {
    static std::int16_t fallback = 0;
    if (p != nullptr) return p->value();
    fallback = 0;
    return fallback;
}

opf::object* dbOwner(const opf::object* o) {
    opf::object* owner = nullptr;
    getObjectPropValue(o, schema_property, owner);
    return owner;
}

bool displayed_children_filter_type::do_it(const opf::object* o) const {
    if (o == nullptr || o->type() != type_) return true;
    bool not_displayed = false;
    getBoolPropValue(o, not_displayed_property, not_displayed);
    return not_displayed;
}

NBXFileIO& NBXFileIO::instance() {
    static NBXFileIO file_io;
    return file_io;
}

bool NBXFileIO::read(opf::binary_input&) { return true; }

bool NBXFileIO::write(opf::binary_output&, const opf::guid&) { return true; }

}  // namespace nbx
