// The meta filters of what belongs in a model of a kind, of what the model
// explorer shows and of what Find offers: the kind's membership filter of
// the database catalog combined with the meta attributes the type
// definitions set. Every filter answered is the caller's.

#include <cstdint>

#include "models/model_ids.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "opf/meta_filter.h"
#include "opf/property.h"

namespace nbx {
namespace {

opf::meta_filter_ptr flagged(std::uint32_t attribute) { return opf::factor(attribute, opf::bool_property(true)); }

opf::meta_filter_ptr unless_flagged(opf::meta_filter_ptr filter, std::uint32_t attribute) {
    return opf::both(std::move(filter), opf::negate(flagged(attribute)));
}

opf::meta_filter_ptr user_defined() { return std::make_unique<opf::user_defined_meta_filter>(); }

// Modelling concepts, and what exists in the kind.
opf::meta_filter_ptr concept_or_in_kind(std::uint32_t kind, bool excludeInternal) {
    return opf::either(flagged(model_ops::attribute::modeling_concept),
                       NBXDatabase::databaseMetaFilter(kind, excludeInternal));
}

// What exists in the kind without its internal elements, or is user-defined.
opf::meta_filter_ptr in_model_not_internal(std::uint32_t kind, std::initializer_list<std::uint32_t> excluded) {
    opf::meta_filter_ptr filter = unless_flagged(concept_or_in_kind(kind, true), model_ops::attribute::internal);
    for (const std::uint32_t attribute : excluded) filter = unless_flagged(std::move(filter), attribute);
    return opf::either(std::move(filter), user_defined());
}

}  // namespace

opf::meta_filter_ptr NBXModel::shouldBeInModelFilter(std::uint32_t kind) {
    return unless_flagged(opf::either(concept_or_in_kind(kind, false), user_defined()),
                          model_ops::attribute::deprecated);
}

opf::meta_filter_ptr NBXModel::inModelNotInternalDBFilter(opf::model* m) {
    return in_model_not_internal(databaseType(m), {});
}

opf::meta_filter_ptr NBXModel::objectFindFilter(opf::model* m) {
    return in_model_not_internal(databaseType(m),
                                 {model_ops::attribute::not_searchable, model_ops::attribute::not_reverse_engineered,
                                  model_ops::attribute::template_related});
}

opf::meta_filter_ptr NBXModel::modelExplorerFilter(opf::model* m) {
    opf::meta_filter_ptr in_database = database(m) != nullptr ? NBXDatabase::databaseMetaFilter(databaseType(m), true)
                                                              : flagged(model_ops::attribute::database_object);
    return unless_flagged(
        opf::both(flagged(model_ops::attribute::model_explorer_object),
                  opf::either(flagged(model_ops::attribute::modeling_concept), std::move(in_database))),
        model_ops::attribute::internal);
}

}  // namespace nbx
