#include <string_view>

#include "nbx/domain_values.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

// The catalog's record at the element, or null when the element holds
// something else: a catalog read from a file may carry anything.
const NBXMetaDatatype* record_of(const opf::abstract_property* element) {
    const auto* value = dynamic_cast<const meta_datatype_property*>(element);
    return value != nullptr ? &value->value() : nullptr;
}

template <class Visit>
void for_each_record(const opf::vector_property* catalog, Visit&& visit) {
    if (catalog == nullptr) return;
    for (const opf::abstract_property* element : catalog->elements())
        if (const NBXMetaDatatype* record = record_of(element))
            if (!visit(*record)) return;
}

constexpr std::string_view number_type = "NUMBER";
constexpr std::string_view integer_type = "INTEGER";

}  // namespace

bool NBXMetaDatatype::represents(OPF_ABSTRACT_META_DATATYPE kind) const {
    for (const OPFAbstractDatatype& d : represents_)
        if (d.kind == kind) return true;
    return false;
}

bool NBXMetaDatatype::matches(const char* text, bool nameOnly) const {
    if (text == nullptr) return false;
    const std::string_view wanted(text);
    if (opf::equals_no_case(wanted, name_)) return true;
    if (nameOnly) return false;
    for (const std::string& alternative : altNames_)
        if (opf::equals_no_case(wanted, alternative)) return true;
    return false;
}

bool findDatatype(const opf::vector_property* catalog, const std::string& name, NBXMetaDatatype& out, bool nameOnly) {
    bool found = false;
    for_each_record(catalog, [&](const NBXMetaDatatype& record) {
        if (!record.matches(name.c_str(), nameOnly)) return true;
        out = record;
        found = true;
        return false;
    });
    return found;
}

std::vector<NBXMetaDatatype> findMetaDatatypes(const opf::vector_property* catalog,
                                               const OPFAbstractDatatype& neutral) {
    std::vector<NBXMetaDatatype> found;
    for_each_record(catalog, [&](const NBXMetaDatatype& record) {
        for (const OPFAbstractDatatype& d : record.represents())
            if (d.kind == neutral.kind) found.push_back(record);
        return true;
    });
    return found;
}

bool findPerfectMatchMetaDatatypes(const opf::vector_property* catalog, const OPFAbstractDatatype& neutral,
                                   NBXMetaDatatype& out) {
    bool found = false;
    for_each_record(catalog, [&](const NBXMetaDatatype& record) {
        if (record.represents().empty() || record.represents().front() != neutral) return true;
        out = record;
        found = true;
        return false;
    });
    return found;
}

bool transformDatatype(const std::string& name, std::int32_t length, bool hasLength, std::int32_t, bool hasPrecision,
                       std::int32_t scale, bool hasScale, std::string& newName, std::int32_t& newLength,
                       bool& newHasLength, std::int32_t& newPrecision, bool& newHasPrecision, std::int32_t& newScale,
                       bool& newHasScale) {
    if (!opf::equals_no_case(name, number_type) || !hasPrecision || hasScale || scale != 0) return false;
    newName = integer_type;
    newLength = length;
    newHasLength = hasLength;
    newPrecision = 0;
    newHasPrecision = true;
    newScale = 0;
    newHasScale = true;
    return true;
}

bool datatypeEquivalence(const std::string& name1, std::int32_t, bool, std::int32_t, bool hasPrecision1,
                         std::int32_t scale1, bool, const std::string& name2, std::int32_t, bool, std::int32_t, bool,
                         std::int32_t, bool hasScale2) {
    return opf::equals_no_case(name1, number_type) && hasPrecision1 && scale1 == 0 && !hasScale2 &&
           opf::equals_no_case(name2, integer_type);
}

}  // namespace nbx
