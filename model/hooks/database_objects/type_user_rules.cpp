// Which datatype properties a datatype user may set, the defaults a new
// datatype brings, and whether the datatype is complete.

#include <string>
#include <utility>

#include "catalog/catalog_ids.h"
#include "catalog/object_queries.h"
#include "hooks/columns/column.h"
#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_property_ids.h"
#include "hooks/database_objects/type_rules.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/database_families.h"
#include "nbx/datatype_text.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"
#include "tables/rule_run_memo.h"

namespace nbx::database_objects {

namespace {

// Scope tables of REFs: in Oracle only SCOPE IS and REFERENCES take one.
bool oracleConstraintTakesScope(std::int16_t constraint) { return constraint == 0 || constraint == 2; }

// The model's database kind, once for a run of rules; a model without a
// database is of the generic kind, which is of no family.
std::uint32_t databaseKindOf(const opf::object* o) {
    return NBXPropertyDependency::runDatabaseKind(o, &NBXObject::databaseType);
}

bool isOracleModel(const opf::object* o) { return NBXDatabaseOracle::isOracleDatabase(databaseKindOf(o)); }


void appendUserReason(std::string* reasons, const std::string& sentence) {
    if (reasons == nullptr) return;
    if (!reasons->empty()) *reasons += '\n';
    *reasons += sentence;
}

bool deleteLocal(opf::object* o, std::uint32_t property_id) {
    return !o->has_local_property(property_id) || o->delete_property(property_id);
}

// The one default a built-in type's catalog entry gives: a length, else a
// precision, else a scale; nothing when the object already holds it.
bool setFirstDefault(opf::object* o, const NBXMetaDatatype& entry) {
    std::uint32_t property_id = 0;
    std::int64_t value = 0;
    if (entry.requiresLen() && entry.defaultModelLen() >= 1) {
        property_id = type_prop::datatype_length;
        value = entry.defaultModelLen();
    } else if (entry.allowsLen() && entry.defaultLen() >= 1) {
        property_id = type_prop::datatype_length;
        value = entry.defaultLen();
    } else if (entry.allowsPrecis() && entry.defaultPrecis() > 0) {
        property_id = type_prop::datatype_precision;
        value = entry.defaultPrecis();
    } else if (entry.allowsScale() && entry.defaultScale() > 0) {
        property_id = type_prop::datatype_scale;
        value = entry.defaultScale();
    }
    if (property_id == 0 || o->has_local_property(property_id)) return true;
    if (property_id == type_prop::datatype_length) return o->set_property(property_id, opf::long_long_property(value));
    return o->set_property(property_id, opf::long_property(static_cast<std::int32_t>(value)));
}

bool tableOrViewTemplateDatatypeComplete(const opf::object* o) {
    return !tables::NBXTableOrViewDomain::isObjectType(o);
}

}  // namespace

const opf::object* NBXTypeUser::datatype_facts::builtin() {
    if (!builtin_) builtin_ = builtinType(user_);
    return *builtin_;
}

const std::optional<NBXMetaDatatype>& NBXTypeUser::datatype_facts::entry() {
    if (entry_ == nullptr) entry_ = &builtinEntryOf(builtin(), own_entry_);
    return *entry_;
}

bool NBXTypeUser::datatype_facts::isRef() {
    if (!ref_) {
        // A datatype that resolves to no built-in Type is looked at as it is.
        std::string own;
        const opf::object* type = builtin();
        ref_ = type != nullptr ? opf::equals_no_case(builtinNameOf(type, own), "REF")
                               : NBXTypeUserProperties::isRef(user_);
    }
    return *ref_;
}

bool NBXTypeUser::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id) {
    datatype_facts facts(o);
    return allowsPropToBeSet(o, property_id, facts);
}

bool NBXTypeUser::allowsPropToBeSet(const opf::object* o, std::uint32_t property_id, datatype_facts& facts) {
    // The datatype properties' own decisions, and allowed of every other.
    if (NBXTypeUserProperties::decides(property_id)) return NBXTypeUserProperties::allowsPropToBeSet(o, property_id);
    switch (property_id) {
    // A datatype that resolves to a built-in Type resolves to no table Type.
    case type_prop::not_null:
        return facts.builtin() != nullptr || !NBXType::resolvesToTableType(catalog::datatypeOf(o));
    case type_prop::datatype_precision: return facts.entry() && facts.entry()->allowsPrecis();
    case type_prop::datatype_scale: return facts.entry() && facts.entry()->allowsScale();
    case type_prop::datatype_length: return facts.entry() && facts.entry()->allowsLen();
    case type_prop::reference_type: return facts.isRef();
    case type_prop::ref_constraint_type: return facts.isRef() && NBXTypeUserProperties::refType(o) != nullptr;
    case type_prop::ref_scope_table:
        if (!facts.isRef() || NBXTypeUserProperties::refType(o) == nullptr) return false;
        return !isOracleModel(o) || oracleConstraintTakesScope(NBXTypeUserProperties::refConstraintType(o));
    case type_prop::dimensions: return NBXDatabasePSQL::is82(databaseKindOf(o));
    default: return true;
    }
}

bool NBXTypeUser::checkDatatypeDependencies(opf::object* o) {
    return typeUserRules().apply_rules(o, type_prop::datatype);
}

bool NBXTypeUser::applyDatatypeDefaults(opf::object* o, opf::object* type) {
    if (o == nullptr || type == nullptr) return false;
    if (!checkDatatypeDependencies(o)) return false;
    // While rules run (a column taking its template), the entry their
    // decisions have just learnt.
    std::optional<NBXMetaDatatype> own;
    const std::optional<NBXMetaDatatype>& entry = builtinEntryOf(type, own);
    if ((!entry || !entry->allowsLen()) && !deleteLocal(o, type_prop::datatype_length)) return false;
    if ((!entry || !entry->allowsPrecis()) && !deleteLocal(o, type_prop::datatype_precision)) return false;
    if ((!entry || !entry->allowsScale()) && !deleteLocal(o, type_prop::datatype_scale)) return false;
    if (!entry || !o->has_local_property(type_prop::datatype)) return true;
    return setFirstDefault(o, *entry);
}

bool NBXTypeUser::onDatatypeChanged(opf::object* o, opf::object* type) {
    if (!applyDatatypeDefaults(o, type)) return false;
    if (o->type() != meta_type::column) return true;
    return columns::NBXColumn::onDatatypeSet(o, type);
}

bool NBXTypeUser::setDatatypeFromString(opf::object* o, std::string text, std::uint32_t kind) {
    if (o == nullptr) return false;
    opf::object* type = nullptr;
    std::int64_t length = 0;
    std::int32_t scale = 0;
    std::int32_t precision = 0;
    datatype_text::DB2_FOR_DATA for_data = datatype_text::ForDataNone;
    if (!datatype_text::parseDatatype(std::move(text), o->model(), type, length, scale, precision, kind, &for_data))
        return false;
    if (type != NBXTypeUserProperties::type(o) && !o->set_property(type_prop::datatype, opf::reference_property(type)))
        return false;
    const std::optional<NBXMetaDatatype> entry = catalog::metaDatatypeOf(type);
    if (length != NBXTypeUserProperties::datatypeLength(o)) {
        if (length != 0) {
            if (!o->set_property(type_prop::datatype_length, opf::long_long_property(length))) return false;
        } else if (o->has_local_property(type_prop::datatype_length)) {
            // A length the type cannot do without is set back to its default, never left out.
            const bool ok =
                entry && entry->requiresLen()
                    ? o->set_property(type_prop::datatype_length, opf::long_long_property(entry->defaultModelLen()))
                    : o->delete_property(type_prop::datatype_length);
            if (!ok) return false;
        }
    }
    // A scale or precision of 0 takes a local one away unless the type requires it.
    const auto follow = [&](std::uint32_t property_id, std::int32_t parsed, std::int32_t current, bool required) {
        if (parsed == current) return true;
        if (parsed != 0) return o->set_property(property_id, opf::long_property(parsed));
        return required || deleteLocal(o, property_id);
    };
    if (!follow(type_prop::datatype_scale, scale, NBXTypeUserProperties::datatypeScale(o),
                entry && entry->requiresScale()))
        return false;
    if (!follow(type_prop::datatype_precision, precision, NBXTypeUserProperties::datatypePrecis(o),
                entry && entry->requiresPrecis()))
        return false;
    if (for_data != datatype_text::ForDataNone)
        return o->set_property(type_prop::for_data, opf::short_property(static_cast<std::int16_t>(for_data)));
    return true;
}

bool NBXTypeUser::isDatatypeComplete(const opf::object* o, std::string* reasons) {
    if (o == nullptr) return true;
    // The object as the reasons name it, made only for a reason: most
    // objects asked about are complete.
    const auto head = [o] { return NBXObject::metaName(o) + " " + opf::object_full_path_name(o); };
    const opf::object* type = catalog::datatypeOf(o);
    if (type == nullptr) {
        bool passes = false;
        if (tables::NBXTableOrViewDomain::isTableOrViewDomain(o->type()) && !NBXType::isType(o))
            passes = tableOrViewTemplateDatatypeComplete(o);
        else if (NBXType::isType(o) && NBXType::typeType(o) == NBXType::Table)
            passes = o->child_at(meta_type::type_table, 0) != nullptr;
        if (!passes) appendUserReason(reasons, head() + " has not been assigned a datatype.");
        return passes;
    }
    bool complete = true;
    auto fail = [&](const char* sentence) {
        complete = false;
        appendUserReason(reasons, head() + sentence);
        return reasons != nullptr;  // go on only when the reasons are wanted
    };
    // The catalog entry read in place: its names and lists are not copied for three flags
    // (the explorer asks this of every column of every table it shows).
    const opf::value_ref stored = type->read_property(catalog_property::meta_datatype);
    if (const NBXMetaDatatype* entry = stored.as<NBXMetaDatatype>()) {
        if (entry->requiresLen() && !o->has_property(type_prop::datatype_length) &&
            !fail(" requires a value for datatype length."))
            return false;
        if (entry->requiresPrecis() && !o->has_property(type_prop::datatype_precision) &&
            !fail(" requires a value for datatype precision."))
            return false;
        if (entry->requiresScale() && !o->has_property(type_prop::datatype_scale) &&
            !fail(" requires a value for datatype scale."))
            return false;
    }
    if (NBXType::requiresValidValues(type) && !o->has_property(type_prop::valid_values) &&
        !fail(" requires a list of valid values."))
        return false;
    if (!NBXTypeUserProperties::isRef(o)) return complete;
    if (NBXTypeUserProperties::refType(o) == nullptr) {
        appendUserReason(reasons, "REF " + head() + " has not been assigned a REF type.");
        return false;
    }
    if (NBXObject::isOracle(o) && oracleConstraintTakesScope(NBXTypeUserProperties::refConstraintType(o)) &&
        NBXTypeUserProperties::refScopeTable(o) == nullptr) {
        appendUserReason(reasons, "REF " + head() + " has not been assigned an object table.");
        return false;
    }
    return complete;
}

}  // namespace nbx::database_objects
