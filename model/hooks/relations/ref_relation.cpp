#include "hooks/relations/ref_relation.h"

#include "hooks/relations/object_lists.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::relations {

namespace {

constexpr std::uint32_t ref_column = 364;

}  // namespace

bool NBXRefRelation::isRefRelation(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::ref_relation;
}

opf::object* NBXRefRelation::refColumn(const opf::object* relation) { return referenceOf(relation, ref_column); }

bool NBXRefRelation::setRefColumn(opf::object* relation, opf::object* column) {
    if (relation == nullptr) return false;
    if (column == nullptr) return !relation->has_local_property(ref_column) || relation->delete_property(ref_column);
    return relation->set_property(ref_column, opf::reference_property(column));
}

bool NBXRefRelation::ns_validate::do_it(opf::object* o, std::string& report) {
    if (refColumn(o) != nullptr) return true;
    if (!report.empty()) report += '\n';
    report += "the REF relation names no REF column";
    return false;
}

}  // namespace nbx::relations
