#pragma once
// Typed access to object properties by id, shared by the whole domain: the
// typed getters, factories of new values, null-safe references to a value's
// content, and a few small queries and filters many parts need.
//
// A getter answers false and leaves its output untouched when the object is
// null, has no effective value of the property (local, inherited, or
// supplied by the read hooks of its type, which give the meta property's
// default), or has a value of another datatype than the getter reads: a
// value read from a file may be of any class, and is never taken for one it
// is not. Callers preset the output with the value they want as the default.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nbx/domain_values.h"
#include "opf/filter.h"
#include "opf/guid.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace opf {
class binary_input;
class binary_output;
}  // namespace opf

namespace nbx {

// --- typed getters ---------------------------------------------------------------

// T is a value type of opf::property (bool, std::int16_t, opf::object*,
// std::string, a domain record, ...).
template <class T>
bool getPropValue(const opf::object* o, std::uint32_t property_id, T& out) {
    if (o == nullptr) return false;
    const opf::value_ref value = o->read_property(property_id);
    const T* typed = value.template as<T>();
    if (typed == nullptr) return false;
    out = *typed;
    return true;
}

inline bool getObjectPropValue(const opf::object* o, std::uint32_t property_id, opf::object*& out) {
    return getPropValue(o, property_id, out);
}
inline bool getBoolPropValue(const opf::object* o, std::uint32_t property_id, bool& out) {
    return getPropValue(o, property_id, out);
}
inline bool getShortPropValue(const opf::object* o, std::uint32_t property_id, std::int16_t& out) {
    return getPropValue(o, property_id, out);
}
inline bool getLongLongPropValue(const opf::object* o, std::uint32_t property_id, std::int64_t& out) {
    return getPropValue(o, property_id, out);
}
// A Long Long value read as the unsigned number of the same bits.
bool getUInt64Property(const opf::object* o, std::uint32_t property_id, std::uint64_t& out);
inline bool getStringProperty(const opf::object* o, std::uint32_t property_id, std::string& out) {
    return getPropValue(o, property_id, out);
}

// Appends the object of every reference element of the vector property, in
// element order (a reference that points nowhere appends null); the vector
// is not cleared first. A missing property, or one that is no vector,
// appends nothing.
void getObjectVectorPropValue(const opf::object* o, std::uint32_t property_id, std::vector<opf::object*>& out);

// --- new values ------------------------------------------------------------------------

template <class T>
std::unique_ptr<opf::property<T>> newProperty(T value) {
    return std::make_unique<opf::property<T>>(std::move(value));
}

inline std::unique_ptr<opf::bool_property> newBoolProperty(bool v) { return newProperty(v); }
inline std::unique_ptr<opf::short_property> newShortProperty(std::int16_t v) { return newProperty(v); }
inline std::unique_ptr<opf::int_property> newIntProperty(std::int32_t v) { return newProperty(v); }
inline std::unique_ptr<opf::long_long_property> newLongLongProperty(std::int64_t v) { return newProperty(v); }
inline std::unique_ptr<opf::double_property> newDoubleProperty(double v) { return newProperty(v); }
inline std::unique_ptr<opf::reference_property> newObjectRefProperty(opf::object* v) { return newProperty(v); }
inline std::unique_ptr<opf::string_property> makeStringProperty(std::string v) { return newProperty(std::move(v)); }
// A catalog appends the value it gets: catalog.push_back(newMetaDatatypeProperty(d).release()).
inline std::unique_ptr<meta_datatype_property> newMetaDatatypeProperty(const NBXMetaDatatype& v) {
    return newProperty(v);
}

// --- null-safe references -----------------------------------------------------------

// The value held by the property, or, for a null property, a default of the
// helper's own that every such call resets: what a caller writes through it
// is lost at the next call for a null property.
opf::object*& objectPropValueRef(opf::reference_property* p);
bool& boolPropValueRef(opf::bool_property* p);
std::int32_t& intPropValueRef(opf::int_property* p);
NBXLongStringPair& longStringPairPropValueRef(long_string_pair_property* p);
// Column code reads texts and short numbers through these: the held value,
// or the same kind of forgetful default (an empty text, zero) for null.
std::string& stringPropertyValue(opf::string_property* p);
std::int16_t& shortValueRef(opf::short_property* p);

// --- domain queries and filters --------------------------------------------------------

// The schema that owns the object (its "Schema" reference); null when unset.
opf::object* dbOwner(const opf::object* o);
inline opf::object* schema(const opf::object* o) { return dbOwner(o); }

// Keeps the displayed objects of one meta type: leaves out every object of
// another type, and those whose "Not Displayed" is true.
class displayed_children_filter_type : public opf::filter {
public:
    explicit displayed_children_filter_type(std::uint32_t type) : type_(type) {}
    bool do_it(const opf::object* o) const override;

private:
    std::uint32_t type_;
};

// The reader and writer of the domain's part of a model file. That part is
// empty: both read and write nothing and succeed.
class NBXFileIO {
public:
    static NBXFileIO& instance();

    NBXFileIO(const NBXFileIO&) = delete;
    NBXFileIO& operator=(const NBXFileIO&) = delete;

    bool read(opf::binary_input& in);
    bool write(opf::binary_output& out, const opf::guid& model_id);

private:
    NBXFileIO() = default;
};

}  // namespace nbx
