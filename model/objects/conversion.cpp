// Conversion of a model's objects when its database changes. The first pass
// removes what the new database cannot hold and converts what it can; the
// second re-binds what depends on other objects once every object has been
// converted. Both run inside the caller's transaction: a false answer leaves
// the rollback of everything done so far to the caller.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/database_objects/oracle_sequence_domain.h"
#include "hooks/database_objects/psql_sequence_domain.h"
#include "hooks/database_objects/subcat_type.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/relation.h"
#include "hooks/tables/table_domain.h"
#include "models/new_model.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/naming_options.h"
#include "nbx/object.h"
#include "objects/conversion_datatype.h"
#include "objects/object_property_ids.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx {

namespace type = meta_type;

namespace {

// Ids the type steps read.
constexpr std::uint32_t relation_type = 1254;
constexpr std::int16_t relation_type_subcat = 6;
constexpr std::uint32_t partitioning_type = 381;
constexpr std::uint32_t displayed_type = 1114;
constexpr std::uint32_t attached_object_type = 1117;
constexpr std::uint32_t privilege_type = 1288;

// The kinds of a user-defined type ("Type" of 55 Type).
constexpr std::int32_t type_kind_scalar = 1;
constexpr std::int32_t type_kind_varray = 3;
constexpr std::int32_t type_kind_table = 4;
constexpr std::int32_t type_kind_alias = 5;
constexpr std::int32_t type_kind_external = 7;

NBXObject::PropConversionHandler& conversionHandler() {
    static NBXObject::PropConversionHandler handler;
    return handler;
}

opf::meta_object* applicationMeta(std::uint32_t type_id) {
    return opf::framework::instance().meta_model().meta_object(type_id);
}

bool derivesFrom(const opf::object* o, std::uint32_t base) {
    if (o->type() == base) return true;
    const opf::meta_object* meta = applicationMeta(o->type());
    return meta != nullptr && meta->inherits_from(base, true);
}

bool isLogicalKind(std::uint32_t kind) { return NBXDatabaseLogical::isLogicalDatabase(kind); }

std::string kindName(std::uint32_t kind) {
    if (kind == 0) return "<unknown>";
    const opf::meta_object* meta = applicationMeta(kind);
    return meta != nullptr ? meta->name() : std::string("<unknown>");
}

// The handler's answer: empty and "Fail..." (any case) keep the value.
bool askHandler(opf::object* o, const char* what, const std::string& text, std::uint32_t from, std::uint32_t to,
                std::string& answer) {
    const NBXObject::PropConversionHandler& handler = conversionHandler();
    if (!handler) return false;
    answer = handler(o, what, text, kindName(from), kindName(to));
    std::string lowered = answer.substr(0, 4);
    opf::lower_case(lowered);
    return !answer.empty() && lowered != "fail";
}

bool conversionIsNormal(const opf::object* o) { return o->state() == opf::state_normal; }

bool deleteObject(opf::object* o) { return opf::framework::instance().delete_object(o); }

// The type id an object names must exist in the new database; a missing
// meta type leaves the object alone.
bool keepIfTypeAdmitted(opf::object* o, std::uint32_t type_property, const opf::meta_filter& filter, bool& admitted) {
    admitted = true;
    const opf::model* m = o->model();
    if (m == nullptr) return true;
    const auto named = static_cast<std::uint32_t>(NBXObject::longProp(o, type_property));
    const opf::meta_object* meta = const_cast<opf::model*>(m)->meta_model().meta_object(named);
    if (meta == nullptr) return true;
    admitted = filter.evaluate(*meta);
    return admitted || deleteObject(o);
}

bool partitioningStep(opf::object* o, std::uint32_t new_kind, std::uint32_t old_kind) {
    if (!derivesFrom(o, type::partitionable_object_template)) return true;
    const std::int16_t partitioning = NBXObject::shortProp(o, partitioning_type, 0);
    if (NBXDatabaseDB2::isDB2Database(new_kind) && !NBXDatabaseDB2::isDB2Database(old_kind) && partitioning != 0 &&
        partitioning != 1 && !o->delete_property(partitioning_type)) {
        return false;
    }
    if (!database_objects::NBXOraclePartitionableObject::isOraclePartitionableObject(o)) return true;
    return database_objects::NBXOraclePartitionableObject::onDatabaseChanged(o, new_kind, old_kind);
}

bool userTypeStep(opf::object* o, std::uint32_t new_kind) {
    const std::int32_t kind = NBXObject::longProp(o, object_property::type_kind);
    const bool unsupported = (kind == type_kind_varray && !NBXDatabase::supportsArrayTypes(new_kind)) ||
                             (kind == type_kind_table && !NBXDatabase::supportsTableTypes(new_kind)) ||
                             (kind == type_kind_external && !NBXDatabase::supportsExternalTypes(new_kind));
    if (!unsupported) return true;
    // What the new database cannot declare becomes an alias of nothing yet.
    return o->set_property(object_property::type_kind, opf::int_property(type_kind_alias)) &&
           o->delete_property(object_property::datatype);
}

bool systemPrivilegeStep(opf::object* o, std::uint32_t new_kind) {
    const auto privilege = static_cast<std::uint32_t>(NBXObject::longProp(o, privilege_type));
    for (std::uint32_t known : NBXDatabase::sysPrivs(new_kind)) {
        if (known == privilege) return true;
    }
    return deleteObject(o);
}

bool attachedTypeStep(opf::object* o, const opf::meta_filter& filter) {
    bool admitted = true;
    if (!keepIfTypeAdmitted(o, attached_object_type, filter, admitted)) return false;
    if (!admitted) return true;
    const auto named = static_cast<std::uint32_t>(NBXObject::longProp(o, attached_object_type));
    const opf::meta_object* meta = o->model()->meta_model().meta_object(named);
    if (meta == nullptr) return true;
    std::string plural = NBXDatabase::metaName(NBXObject::databaseType(o), *meta);
    opf::pluralize_name(plural);
    // The name only labels the list; a refused rename keeps the old label.
    const bool renamed = o->set_property(object_property::name, opf::string_property(plural));
    (void)renamed;
    return true;
}

enum class step_result { go_on, stop_with_true, failed };

step_result typeStep(opf::object* o, std::uint32_t new_kind, std::uint32_t old_kind, const opf::meta_filter& filter) {
    const auto ok = [](bool done) { return done ? step_result::go_on : step_result::failed; };
    switch (o->type()) {
    case opf::meta_type::model:
        // The model-wide defaults of the new kind: its explorer lists,
        // templates, per-kind objects and option sets.
        if (o->model() != nullptr && !new_model::applyDatabaseDefaults(o->model(), new_kind, &filter))
            return step_result::failed;
        // The naming rules of the new kind, keeping what the user changed
        // from the old kind's defaults.
        if (o->model() != nullptr && !NBXModel::mergeUniqueNameOptions(o->model(), new_kind, old_kind))
            return step_result::failed;
        if (isLogicalKind(old_kind) && !isLogicalKind(new_kind)) {
            // Physical models keep their physical column order in step
            // with the logical one; the setting is a preference, so a
            // refusal does not stop the conversion.
            const bool synced = o->set_property(object_property::sync_column_physical_order, opf::bool_property(true));
            (void)synced;
        }
        return step_result::go_on;
    case type::relation:
        if (!relations::NBXRelation::resolveManyToMany(o, new_kind)) return step_result::failed;
        if (!conversionIsNormal(o)) return step_result::stop_with_true;
        if (NBXObject::shortProp(o, relation_type, 0) == relation_type_subcat && !isLogicalKind(new_kind)) {
            return step_result::stop_with_true;
        }
        return step_result::go_on;
    case type::type: return ok(userTypeStep(o, new_kind));
    case type::key_constraint: return ok(keys::NBXKeyConstraint::onKeyDatabaseChanged(o, new_kind, old_kind));
    case type::table:
    case type::table_template: return ok(tables::NBXTableDomain::onDatabaseChanged(o, new_kind, old_kind));
    case type::displayed_child_type: {
        bool admitted = true;
        return ok(keepIfTypeAdmitted(o, displayed_type, filter, admitted));
    }
    case type::attached_type: return ok(attachedTypeStep(o, filter));
    case type::system_privilege: return ok(systemPrivilegeStep(o, new_kind));
    case type::sequence: return ok(database_objects::NBXOracleSequence::convertToPSQLSequence(o, filter));
    case type::pgsql_sequence: return ok(database_objects::NBXPSQLSequenceDomain::convertToOracleSequence(o, filter));
    default: return step_result::go_on;
    }
}

}  // namespace

bool NBXObject::addPropConversionHandler(PropConversionHandler handler) {
    conversionHandler() = std::move(handler);
    return true;
}

bool NBXObject::onDatabaseChangedPass1(opf::object* o, std::uint32_t new_kind, std::uint32_t old_kind,
                                       const opf::meta_filter& filter, conversion_messages& messages) {
    if (o == nullptr) return false;
    if (!conversionIsNormal(o)) return true;
    if (!partitioningStep(o, new_kind, old_kind)) return false;
    // Objects that only a logical model holds go when the model turns physical.
    if (isLogicalKind(old_kind) && !isLogicalKind(new_kind) && boolProp(o, object_property::logical_only, false)) {
        return deleteObject(o);
    }
    switch (typeStep(o, new_kind, old_kind, filter)) {
    case step_result::failed: return false;
    case step_result::stop_with_true: return true;
    case step_result::go_on: break;
    }
    if (!conversionIsNormal(o)) return true;
    const opf::meta_object* meta = applicationMeta(o->type());
    // The model root is what is converted: it is never filtered away (its
    // deletion would close the model).
    const bool is_root = o->model() != nullptr && o->model()->as_object() == o;
    if (!is_root && meta != nullptr && !filter.evaluate(*meta) && o->type() != type::category) return deleteObject(o);

    opf::property_map locals;
    o->local_properties(locals);
    for (const auto& [id, value] : locals) {
        if (id >= 50000 || value == nullptr) continue;
        const opf::meta_property* meta_prop = meta != nullptr ? meta->property(id) : nullptr;
        if (meta_prop != nullptr && !filter.evaluate(*meta_prop)) {
            if (!o->delete_property(id)) return false;
            continue;
        }
        if (!convertProp(o, o, id, *value, new_kind, old_kind, nullptr)) return false;
    }

    std::vector<opf::object*> children;
    o->children(children);
    for (opf::object* child : children) {
        if (!onDatabaseChangedPass1(child, new_kind, old_kind, filter, messages)) return false;
    }
    return true;
}

bool NBXObject::onDatabaseChangedPass2(opf::object* o, std::uint32_t new_kind, std::uint32_t old_kind,
                                       const opf::meta_filter& filter, conversion_messages& messages) {
    if (o == nullptr) return false;
    if (!conversionIsNormal(o)) return true;
    if (derivesFrom(o, type::singleton_property_holder)) {
        // A singleton follows the matching child of its owner's template.
        opf::object* owner_template = inheritsFromFirst(o->owner());
        opf::object* counterpart = owner_template != nullptr ? owner_template->child_at(o->type(), 0) : nullptr;
        if (counterpart != nullptr && inheritsFromFirst(o) != counterpart) {
            const bool rebound = inheritsFromFirst(o) != nullptr ? o->replace_inherits_from(counterpart, 0u)
                                                                 : o->add_inherits_from(counterpart);
            if (!rebound) return false;
        }
    }
    if (!conversionIsNormal(o)) return true;
    if (o->type() == type::category && !database_objects::NBXSubcatType::onDatabaseChangedPass2(o, new_kind, old_kind))
        return false;
    if (!conversionIsNormal(o)) return true;
    std::vector<opf::object*> children;
    o->children(children);
    for (opf::object* child : children) {
        if (!onDatabaseChangedPass2(child, new_kind, old_kind, filter, messages)) return false;
    }
    return true;
}

bool NBXObject::convertProp(opf::object* source, opf::object* target, std::uint32_t property_id,
                            const opf::abstract_property& value, std::uint32_t new_kind, std::uint32_t old_kind,
                            bool* changed) {
    if (changed != nullptr) *changed = false;
    if (target == nullptr) return false;
    switch (property_id) {
    case object_property::name: {
        if (builtin(target) || !isPhysical(target)) return true;
        std::string current;
        value.to_string(current);
        // The handler's answer, when it gives one, is only a candidate: the
        // new database's naming rules (length, characters, case, uniqueness)
        // apply to it as to a name kept as it was.
        std::string candidate = current;
        if (std::string answer; askHandler(target, "Name", current, old_kind, new_kind, answer))
            candidate = std::move(answer);
        if (!NBXNamingOptions::NBXNamingOptionsUtil::processNameProperty(target, candidate)) return false;
        if (target->has_local_property(object_property::uncommitted_name)) {
            candidate = stringProp(target, object_property::uncommitted_name);
            if (!target->delete_property(object_property::uncommitted_name)) return false;
        }
        if (candidate == current) return true;
        if (!target->set_property(object_property::name, opf::string_property(candidate))) return false;
        if (changed != nullptr) *changed = true;
        return true;
    }
    case object_property::datatype_precision:
    case object_property::datatype_scale:
    case object_property::datatype_length:
        // The datatype's own conversion settles these; they only count
        // as changed.
        if (changed != nullptr) *changed = true;
        return true;
    case object_property::datatype: {
        const opf::object* datatype = referenceProp(target, object_property::datatype);
        if (datatype == nullptr || longProp(datatype, object_property::type_kind) != type_kind_scalar) return true;
        if (NBXDatabase::isSameDatabaseFamily(old_kind, new_kind)) return true;
        std::string text;
        const opf::object* holder = source != nullptr ? source : target;
        if (!holder->get_property_as_string(object_property::datatype, text)) return true;
        std::string answer;
        if (askHandler(target, "Datatype", text, old_kind, new_kind, answer) &&
            database_objects::NBXTypeUser::setDatatypeFromString(target, answer, new_kind)) {
            if (changed != nullptr) *changed = true;
            return true;
        }
        // Without an answer the datatype keeps its text where the new
        // database has a Type of that name; the built-in Type it names now
        // goes with the old database, so otherwise it takes the nearest one
        // to the Type the text came from.
        const opf::object* described = referenceProp(holder, object_property::datatype);
        return conversion::keepADatatype(target, described != nullptr ? described : datatype, text, new_kind, changed);
    }
    default: return true;
    }
}

std::string NBXObject::convertDatatype(opf::object* o, const std::string& datatype, std::uint32_t kind_from,
                                       std::uint32_t kind_to) {
    std::string answer;
    if (!conversionHandler()) return {};
    answer = conversionHandler()(o, "Datatype", datatype, kindName(kind_from), kindName(kind_to));
    std::string lowered = answer.substr(0, 4);
    opf::lower_case(lowered);
    return lowered == "fail" ? std::string() : answer;
}

}  // namespace nbx
