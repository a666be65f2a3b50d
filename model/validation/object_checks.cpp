#include "validation/object_checks.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "hooks/tables/table_or_view_domain.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/naming_options.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/filters.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/sorters.h"
#include "opf/string_utils.h"
#include "validation/validation_scans.h"

namespace nbx::validation {

namespace {

constexpr std::uint32_t internal_object_attribute = 4;

// What check 1 needs of a meta type, looked up once per type of a run.
struct default_name_facts {
    bool internal = false;
    std::string type_name;
};

default_name_facts defaultNameFactsOf(opf::model* m, std::uint32_t type) {
    default_name_facts facts;
    const opf::meta_object* meta = NBXModel::metaObject(m, type);
    if (meta == nullptr) return facts;
    facts.internal = meta->find_attribute(internal_object_attribute) != nullptr;
    facts.type_name = meta->name();
    return facts;
}

bool ownedByInternalTable(const opf::object* o) {
    const std::uint32_t type = o->type();
    if (type != meta_type::column && type != meta_type::relation && type != meta_type::key_constraint) return false;
    const opf::object* owner = o->owner();
    return owner != nullptr && owner->type() == meta_type::internal_table;
}

bool hasChildOfAnyType(const opf::object* o, const std::vector<std::uint32_t>& types) {
    return std::any_of(types.begin(), types.end(), [o](std::uint32_t type) { return o->child_at(type, 0) != nullptr; });
}

// The column type the check of columns looks for: the table's, the view's or
// the materialized view's; a select's expression columns.
std::uint32_t checkedColumnType(const opf::object* o) {
    const std::uint32_t column_type = tables::NBXTableOrViewDomain::columnType(o->type());
    if (column_type != 0) return column_type;
    if (o->type() == meta_type::select || o->type() == meta_type::common_table_expression) {
        return meta_type::expression_column;
    }
    return 0;
}

}  // namespace

bool NBXObjectWithDefaultName::isDefaultName(const std::string& name, const std::string& type_name) {
    if (name.size() <= type_name.size() || name.compare(0, type_name.size(), type_name) != 0) return false;
    if (name[type_name.size()] != '_') return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(type_name.size()) + 1, name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t NBXObjectWithDefaultName::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    std::unordered_map<std::uint32_t, default_name_facts> facts_by_type;
    for (opf::object* o : everyObject(m)) {
        auto known = facts_by_type.find(o->type());
        if (known == facts_by_type.end())
            known = facts_by_type.emplace(o->type(), defaultNameFactsOf(m, o->type())).first;
        const default_name_facts& facts = known->second;
        if (facts.internal || ownedByInternalTable(o) || !o->has_local_property(check_prop::name)) continue;
        if (isDefaultName(opf::fast_unsafe_object_name(o), facts.type_name)) findings.emplace_back(o, std::string());
    }
    return findings.size();
}

std::size_t NBXIncompleteObject::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (opf::object* o : everyObject(m)) {
        std::string reasons;
        if (!NBXObject::isComplete(o, &reasons, false)) findings.emplace_back(o, std::move(reasons));
    }
    return findings.size();
}

std::size_t NBXNonStandardNameObject::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    const std::uint32_t kind = NBXModel::databaseType(m);
    const std::string special = NBXDatabase::specialCharacters(kind);
    // The naming option of a type is looked up once per run.
    std::unordered_map<std::uint32_t, std::optional<NBXUniqueNameOption>> option_by_type;
    for (opf::object* o : everyObject(m)) {
        bool built_in = false;
        if (getBoolPropValue(o, check_prop::built_in, built_in) && built_in) continue;
        auto known = option_by_type.find(o->type());
        if (known == option_by_type.end()) {
            NBXUniqueNameOption record;
            record.maxLength = 255;
            std::optional<NBXUniqueNameOption> option;
            if (NBXNamingOptions::NBXNamingOptionsUtil::retrieveUniqueNameOptions(m, record, o->type()))
                option = record;
            known = option_by_type.emplace(o->type(), option).first;
        }
        if (!known->second) continue;
        const std::string& name = opf::fast_unsafe_object_name(o);
        if (name.size() > static_cast<std::size_t>(std::max(known->second->maxLength, 0))) {
            findings.emplace_back(o, "Name exceeds max length");
        } else if (std::string held = name.empty() ? std::string() : NBXDatabase::nameCannotBeHeld(kind, o->type(), name);
                   !held.empty()) {
            // The generation stops at it: a script would not run.
            findings.emplace_back(o, "Name cannot be written: " + held);
        } else if (!special.empty() && name.find_first_of(special) != std::string::npos) {
            findings.emplace_back(o, "Name contains illegal characters");
        }
    }
    return findings.size();
}

std::size_t NBXTablesInNoModelSubset::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (opf::object* o : topLevelObjects(m, {meta_type::table, meta_type::view, meta_type::materialized_view})) {
        if (opf::vector_prop_size(o, check_prop::model_subsets) == 0) findings.emplace_back(o, std::string());
    }
    return findings.size();
}

std::size_t NBXObjectsNoComments::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    const std::uint32_t text = NBXModelValidators::isLogicalModel(m) ? check_prop::definition : check_prop::comment;
    for (opf::object* o : topLevelObjects(m, types_)) {
        if (!hasValue(o, text)) findings.emplace_back(o, std::string());
    }
    return findings.size();
}

std::size_t NBXObjectsNoPK::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (opf::object* o : topLevelObjects(m, types_)) {
        if (referencedObject(o, check_prop::primary_key) == nullptr) findings.emplace_back(o, std::string());
    }
    return findings.size();
}

std::size_t NBXObjectsNoColumns::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (opf::object* o : topLevelObjects(m, types_)) {
        const std::uint32_t column_type = checkedColumnType(o);
        if (column_type == 0 || o->child_at(column_type, 0) == nullptr) findings.emplace_back(o, std::string());
    }
    return findings.size();
}

std::size_t NBXObjectNoChildrenType::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (opf::object* o : topLevelObjects(m, types_)) {
        if (!hasChildOfAnyType(o, child_types_)) findings.emplace_back(o, std::string());
    }
    return findings.size();
}

std::size_t NBXDuplicateObjects::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    // Name order (with or without regard to case), as the user reads the
    // list; then every object whose name and owner an earlier one already
    // had is a duplicate. Keys, not neighbours: objects of other owners that
    // sort between two of the same owner do not hide the pair.
    std::vector<opf::object*> objects;
    if (m != nullptr) {
        const opf::obj_filter_types exactly({type_}, false);
        if (case_sensitive_) {
            m->as_object()->children(objects, exactly, opf::obj_sort_name());
        } else {
            m->as_object()->children(objects, exactly, opf::obj_sort_name_no_case());
        }
    }
    const auto folded = [this](std::string text) {
        if (!case_sensitive_) opf::lower_case(text);
        return text;
    };
    // (name, owner); the owner is absent for "no owner", which pairs only
    // with another object without one.
    std::set<std::pair<std::string, std::optional<std::string>>> seen;
    for (opf::object* o : objects) {
        std::optional<std::string> owner;
        if (use_owner_) {
            std::string owner_name;
            if (NBXObject::dbOwner(o, owner_name)) owner = folded(std::move(owner_name));
        }
        if (!seen.emplace(folded(opf::object_name(o)), std::move(owner)).second)
            findings.emplace_back(o, std::string());
    }
    return findings.size();
}

}  // namespace nbx::validation
