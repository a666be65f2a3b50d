// The meta filter of a compare between models of two database kinds: the
// object types and properties both kinds hold (and the modelling concepts,
// unless only database objects are asked for), never what the compare skips,
// always what the user defined.

#include "nbx/compare.h"
#include "nbx/database.h"
#include "nbx/filters_sorters.h"
#include "nbx/meta_attribute_ids.h"
#include "opf/meta_attribute.h"
#include "opf/meta_filter.h"
#include "opf/property.h"

namespace nbx {
namespace {

constexpr std::uint32_t compare_filter_generic_kind = 34;

opf::meta_filter_ptr compareFilterFlagged(std::uint32_t attribute) {
    return opf::factor(attribute, opf::bool_property(true));
}

// What exists in a kind; the generic kind holds every database object.
opf::meta_filter_ptr compareFilterOfKind(std::uint32_t kind) {
    if (kind == compare_filter_generic_kind) return compareFilterFlagged(meta_attr::database_object);
    return NBXDatabase::databaseMetaFilter(kind, true);
}

opf::meta_filter_ptr compareFilterWithout(opf::meta_filter_ptr filter, std::uint32_t attribute) {
    opf::meta_filter_ptr unflagged = opf::negate(compareFilterFlagged(attribute));
    return filter ? opf::both(std::move(filter), std::move(unflagged)) : std::move(unflagged);
}

}  // namespace

opf::meta_filter_ptr NBXCompare::compareFilter(std::uint32_t firstKind, std::uint32_t secondKind,
                                               bool databaseObjectsOnly, bool includeScriptTypes,
                                               bool includeGraphicsTypes, bool includeInheritsRelated) {
    opf::meta_filter_ptr filter;
    if (!databaseObjectsOnly) filter = compareFilterFlagged(meta_attr::modeling_concept);
    if (firstKind != 0) {
        opf::meta_filter_ptr kinds = compareFilterOfKind(firstKind);
        if (secondKind != 0 && secondKind != firstKind)
            kinds = opf::both(std::move(kinds), compareFilterOfKind(secondKind));
        filter = filter ? opf::either(std::move(filter), std::move(kinds)) : std::move(kinds);
    }
    filter = NBXFiltersSorters::addMiscFilters(std::move(filter), includeScriptTypes, includeGraphicsTypes,
                                               includeInheritsRelated);
    for (const std::uint32_t skipped : {opf::meta_attr::internal, opf::meta_attr::skip_in_compare,
                                        opf::meta_attr::skip_in_compare_other, meta_attr::calculated})
        filter = compareFilterWithout(std::move(filter), skipped);
    return opf::either(std::move(filter), std::make_unique<opf::user_defined_meta_filter>());
}

}  // namespace nbx
