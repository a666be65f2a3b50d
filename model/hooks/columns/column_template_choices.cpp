// The model's built-in default column template, and the templates (and
// parent columns) a column or column template may be made to inherit from.

#include <algorithm>
#include <string>
#include <vector>

#include "hooks/columns/column.h"
#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/columns/domain.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_rules.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

constexpr std::int64_t default_length = 20;

// The model's datatype named by its database's Default Type Name.
opf::object* modelDefaultDatatype(const opf::object* o) {
    const opf::model* m = o->model();
    if (m == nullptr) return nullptr;
    std::string name = NBXObject::stringProp(NBXModel::database(m), default_type_name);
    if (name.empty()) name = NBXDatabase::defaultTypeName(NBXModel::databaseType(m));
    return datatype_lookup::modelTypeNamed(o, name.c_str());
}

std::uint32_t templateTypeOf(std::uint32_t t) {
    switch (t) {
    case type::view_column: return type::view_column_template;
    case type::mview_column: return type::mview_column_template;
    default: return type::column_template;
    }
}

void appendTopLevelTemplates(std::vector<opf::object*>& out, const opf::object* o) {
    if (o->model() == nullptr) return;
    const opf::object* root = o->model()->as_object();
    const std::uint32_t template_type = templateTypeOf(o->type());
    std::vector<opf::object*> templates;
    const std::size_t count = root->num_children_of_type(template_type);
    for (std::size_t i = 0; i < count; ++i)
        templates.push_back(root->child_at(template_type, static_cast<std::uint32_t>(i)));
    std::stable_sort(templates.begin(), templates.end(), [](const opf::object* a, const opf::object* b) {
        return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
    });
    for (opf::object* candidate : templates) {
        if (candidate == o || NBXObject::boolProp(candidate, not_displayed, false) || candidate->inherits_from(o, true))
            continue;
        out.push_back(candidate);
    }
}

}  // namespace

bool NBXColumnDomain::initializeAsDefault(opf::object* template_object) {
    if (template_object == nullptr) return false;
    // Each value is the template's own and is tried even when an earlier
    // one was refused; the answer reports any refusal.
    bool all_set = true;
    if (opf::object* default_datatype = modelDefaultDatatype(template_object))
        all_set = template_object->set_property(datatype, opf::reference_property(default_datatype)) && all_set;
    all_set = template_object->set_property(datatype_length, opf::long_long_property(default_length)) && all_set;
    all_set = initializeBuiltinTemplate(template_object) && all_set;
    all_set = template_object->set_property(not_null, opf::bool_property(false)) && all_set;
    return template_object->set_property(generate, opf::bool_property(false)) && all_set;
}

bool NBXColumnDomain::restoreDefaultDatatype(opf::object* template_object) {
    if (template_object == nullptr || template_object->has_property(datatype)) return true;
    opf::object* default_datatype = modelDefaultDatatype(template_object);
    return default_datatype == nullptr ||
           template_object->set_property(datatype, opf::reference_property(default_datatype));
}

void NBXColumnDomain::fillContainerWithColumnDomains(std::vector<opf::object*>& out, const opf::object* o) {
    if (o == nullptr) return;
    const bool dependent = NBXObject::isExistenceDependent(o);
    if (!dependent) appendTopLevelTemplates(out, o);
    opf::object* first = o->inherits_from_at(0);
    if (!dependent) {
        const opf::object* first_owner = first != nullptr ? first->owner() : nullptr;
        if (first_owner == nullptr || !object_rules::isTableBase(first_owner->type())) return;
    }
    if (NBXColumn::isColumn(o) && NBXTableOrViewColumn::isFK(o)) {
        std::vector<opf::object*> related;
        getObjectVectorPropValue(o, relations, related);
        for (const opf::object* relation : related) {
            const opf::object* pair = relations::NBXTableOrViewRelation::referencePairFromChildColumn(relation, o);
            opf::object* parent =
                pair != nullptr ? opf::value_of<opf::object*>(*pair, parent_column, nullptr) : nullptr;
            if (parent != nullptr && parent != o && !parent->inherits_from(o, true)) out.push_back(parent);
        }
        return;
    }
    if (first != nullptr) out.push_back(first);
}

}  // namespace nbx::columns
