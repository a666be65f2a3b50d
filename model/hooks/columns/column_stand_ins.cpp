#include "hooks/columns/column_stand_ins.h"

#include <optional>
#include <vector>

#include "catalog/object_queries.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_rules.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "tables/rule_run_memo.h"

namespace nbx::columns::stand_in {
namespace {

using namespace column_property;

namespace type = meta_type;

// The neutral datatype kinds of the catalogs.
enum neutral : std::int32_t {
    integer_kind = 1,
    decimal_kind = 2,
    character_kind = 3,
    national_character_kind = 5,
    date_kind = 7,
    time_kind = 8,
    timestamp_kind = 9,
};

}  // namespace

opf::object* builtin_datatype::type() const {
    if (!type_found_) {
        type_ = database_objects::NBXTypeUser::builtinType(user_);
        type_found_ = true;
    }
    return type_;
}

const std::string& builtin_datatype::name() const {
    if (name_ == nullptr) {
        if (NBXPropertyDependency::builtin_type_facts* facts = NBXPropertyDependency::runBuiltinTypeFacts(type())) {
            name_ = &facts->name(&catalog::nameOf);
        } else {
            if (type() != nullptr) own_name_ = catalog::nameOf(type());
            name_ = &own_name_;
        }
    }
    return *name_;
}

const std::optional<NBXMetaDatatype>& builtin_datatype::description() const {
    if (description_ == nullptr) {
        if (NBXPropertyDependency::builtin_type_facts* facts = NBXPropertyDependency::runBuiltinTypeFacts(type())) {
            description_ = &facts->entry(&catalog::metaDatatypeOf);
        } else {
            if (type() != nullptr) own_description_ = catalog::metaDatatypeOf(type());
            description_ = &own_description_;
        }
    }
    return *description_;
}

bool builtin_datatype::nameIs(const char* name) const {
    return type() != nullptr && opf::equals_no_case(this->name(), name);
}

bool builtin_datatype::nameIsOneOf(std::initializer_list<const char*> names) const {
    for (const char* name : names)
        if (nameIs(name)) return true;
    return false;
}

bool builtin_datatype::representsAny(std::initializer_list<std::int32_t> kinds) const {
    if (!description()) return false;
    for (const std::int32_t kind : kinds)
        if (description()->represents(static_cast<OPF_ABSTRACT_META_DATATYPE>(kind))) return true;
    return false;
}

bool builtin_datatype::isLob() const { return description() && description()->isLob(); }
bool builtin_datatype::isIntegral() const { return representsAny({integer_kind}); }
bool builtin_datatype::isNumeric() const { return representsAny({integer_kind, decimal_kind}); }
bool builtin_datatype::isCharacter() const { return representsAny({character_kind, national_character_kind}); }
bool builtin_datatype::isDateTime() const { return representsAny({date_kind, time_kind, timestamp_kind}); }
bool builtin_datatype::isTimestamp() const { return representsAny({timestamp_kind}); }

opf::object* modelTypeNamed(const opf::object* o, const char* name) {
    if (o == nullptr || o->model() == nullptr) return nullptr;
    const opf::object* root = o->model()->as_object();
    const std::size_t count = root->num_children_of_type(type::type);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* candidate = root->child_at(type::type, static_cast<std::uint32_t>(i));
        if (opf::equals_no_case(catalog::nameOf(candidate), name)) return candidate;
    }
    return nullptr;
}

}  // namespace nbx::columns::stand_in
