// The hooks every column of a table, view or materialized view has: NOT
// NULL refused where keys or relations need it, the leaf order lists and
// the REF relation kept in step with what the column holds, the derived
// key and lineage properties, and the datatype dimensions read from the
// datatype's catalog entry.

#include "hooks/columns/table_or_view_column.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/views/view_column.h"

#include <memory>
#include <string>
#include <vector>

#include "hooks/keys/key_constraint.h"
#include "hooks/relations/live_change.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/database_families.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/shaping_read_hooks.h"
#include "opf/string_utils.h"

namespace nbx::columns {

namespace {

constexpr std::uint32_t type_kind = 227;  // of a Type: 2 object, 5 alias, ...
constexpr std::uint32_t meta_datatype = 235;
constexpr std::uint32_t reference_type = 301;
constexpr std::uint32_t ref_constraint_type = 302;
constexpr std::uint32_t ref_scope_table = 303;
constexpr std::uint32_t column_is_pk = 441;
constexpr std::uint32_t column_is_fk = 442;
constexpr std::uint32_t column_is_ak = 443;
constexpr std::uint32_t is_attribute = 575;
constexpr std::uint32_t keys = 824;
constexpr std::uint32_t child_relations = 1094;
constexpr std::uint32_t datatype_or_template = 1153;
constexpr std::int32_t column_object_type_kind = 2;
constexpr std::int32_t alias_type_kind = 5;
constexpr std::int16_t references = 2;

// The kind of box the host shows the NOT NULL refusal in.
constexpr auto not_null_refused_box = static_cast<NBXException::ExceptionMsgBoxType>(14);

bool isColumnType(std::uint32_t t) {
    return t == meta_type::column || t == meta_type::view_column || t == meta_type::mview_column;
}

std::int32_t typeKindOf(const opf::object* datatype) {
    return datatype != nullptr ? opf::value_of<std::int32_t>(*datatype, type_kind, 0) : 0;
}

// The reasons that continue "because it ..."; the others are whole sentences.
std::string notNullRefusal(const opf::object* column, const std::string& reason) {
    std::string text =
        "Attempting to change NOT NULL column " + opf::object_full_path_name(column) + " to allow NULLs:\n\n";
    const bool continues_sentence = opf::string_starts_with(reason, "is ");
    return text + (continues_sentence ? "The column can not allow NULLs because it " + reason : reason) + ".";
}

bool setsFalseOrNothing(const opf::abstract_property* new_value) {
    const auto* value = dynamic_cast<const opf::bool_property*>(new_value);
    return value == nullptr || !value->value();
}

// What a column does after one of its own properties was set or deleted.
bool afterOwnPropertyChange(opf::object* o, std::uint32_t property_id) {
    switch (property_id) {
    case relations::prop::not_null: return NBXTableOrViewColumn::syncRelationOptionality(o);
    case column_property::generate: return NBXTableOrViewColumn::updateColumnOrders(o);
    case relations::prop::datatype:
        if (o->state() == opf::state_normal && !NBXTableOrViewColumn::updateColumnOrders(o)) return false;
        (void)NBXTableOrViewColumn::updateRefRelation(o);
        return true;
    case reference_type:
    case ref_constraint_type:
    case ref_scope_table: (void)NBXTableOrViewColumn::updateRefRelation(o); return true;
    default: return true;
    }
}

// A column that takes its existence from a Type Attribute goes with it.
bool beforeObservedDeleted(opf::object* o, opf::object* deleted) {
    if (deleted->type() != meta_type::type_attribute || !o->inherits_from(deleted, false)) return true;
    if (o->state() != opf::state_normal) return true;
    return opf::framework::instance().delete_object(o);
}

bool isDatatypeDetail(std::uint32_t property_id) {
    switch (property_id) {
    case relations::prop::datatype_precision:
    case relations::prop::datatype_scale:
    case relations::prop::datatype:
    case ref_constraint_type:
    case ref_scope_table:
    case relations::prop::datatype_length: return true;
    default: return false;
    }
}

bool afterObservedChange(opf::object* o, const opf::object* changed, std::uint32_t property_id) {
    if (property_id == column_property::generate || property_id == type_kind) {
        return !isColumnType(o->type()) || NBXTableOrViewColumn::updateColumnOrders(o);
    }
    if (!isDatatypeDetail(property_id)) return true;
    const opf::object* datatype = relations::referenceOf(o, relations::prop::datatype);
    if (changed == datatype && typeKindOf(datatype) == alias_type_kind) {
        return database_objects::NBXTypeUser::onDatatypeChanged(o, const_cast<opf::object*>(datatype));
    }
    if (!NBXDatabaseOracle::isOracleDatabase(NBXObject::databaseType(o))) return true;
    (void)NBXTableOrViewColumn::updateRefRelation(o);
    return !isColumnType(o->type()) || NBXTableOrViewColumn::updateColumnOrders(o);
}

// The default of one datatype dimension from the catalog entry of the
// column's own datatype; the value read stays when the entry has none.
void readDimensionDefault(const opf::object* o, std::uint32_t property_id,
                          std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr && o->has_local_property(property_id)) return;
    if (!o->has_local_property(relations::prop::datatype)) return;
    const opf::object* datatype = relations::referenceOf(o, relations::prop::datatype);
    if (datatype == nullptr) return;
    const opf::value_ref stored = datatype->read_property(meta_datatype);
    const NBXMetaDatatype* entry = stored.as<NBXMetaDatatype>();
    if (entry == nullptr) return;
    switch (property_id) {
    case relations::prop::datatype_length:
        if (entry->allowsLen() && entry->defaultLen() > 0)
            value = std::make_unique<opf::long_long_property>(std::int64_t{entry->defaultLen()});
        return;
    case relations::prop::datatype_precision: {
        if (!entry->allowsPrecis() || entry->defaultPrecis() <= 0) return;
        std::int32_t precision = entry->defaultPrecis();
        // An unsigned INT holds one digit less than its signed default.
        const bool unsigned_mysql_int =
            precision == 11 && NBXDatabaseMySQL::isMySQLDatabase(NBXObject::databaseType(o)) &&
            (opf::equals_no_case(entry->name(), "INTEGER") || opf::equals_no_case(entry->name(), "INT")) &&
            opf::value_of<bool>(*o, column_property::is_unsigned, false);
        if (unsigned_mysql_int) precision = 10;
        value = std::make_unique<opf::long_property>(precision);
        return;
    }
    case relations::prop::datatype_scale:
        if (entry->allowsScale() && entry->defaultScale() > 0)
            value = std::make_unique<opf::long_property>(entry->defaultScale());
        return;
    default: return;
    }
}

std::unique_ptr<opf::abstract_property> vectorOf(const std::vector<opf::object*>& objects) {
    auto vector = std::make_unique<opf::vector_property>();
    for (opf::object* o : objects) vector->push_back(new opf::reference_property(o));
    return vector;
}

// The keys of the column's table that use the column.
std::vector<opf::object*> keysUsing(const opf::object* o) {
    std::vector<opf::object*> table_keys;
    tables::NBXTableOrViewDomain::keys(NBXObject::ownerTable(o), table_keys);
    std::vector<opf::object*> out;
    for (opf::object* key : table_keys)
        if (keys::NBXKeyConstraint::usesColumn(key, o)) out.push_back(key);
    return out;
}

void setTrueWhen(bool holds, std::unique_ptr<opf::abstract_property>& value) {
    if (holds) value = std::make_unique<opf::bool_property>(true);
}

}  // namespace

// The properties whose reads do_it shapes; the others read as they are found.
// The hook's reads derive key flags, lists and dimension defaults from the
// model and ask nothing else: a mark of a property it reads need not read the
// value before for its sake.
[[maybe_unused]] const bool table_or_view_column_reads_only_shape =
    (opf::declare_shaping_read_hook(NBXTableOrViewColumn::ns_post_prop_get_semantic::semantic_id), true);

bool NBXTableOrViewColumn::ns_post_prop_get_semantic::reads(std::uint32_t property_id, bool) const {
    switch (property_id) {
    case relations::prop::not_null:
    case column_property::generate:
    case relations::prop::datatype_length:
    case relations::prop::datatype_precision:
    case relations::prop::datatype_scale:
    case column_is_pk:
    case column_is_fk:
    case column_is_ak:
    case is_attribute:
    case keys:
    case child_relations:
    case datatype_or_template: return true;
    default: return false;
    }
}

bool NBXTableOrViewColumn::ns_post_prop_get_semantic::do_it(opf::object* o, std::uint32_t property_id,
                                                            std::unique_ptr<opf::abstract_property>& value) {
    if (o->state() != opf::state_normal) return true;
    switch (property_id) {
    case relations::prop::not_null: {
        const opf::object* select =
            (o->type() == meta_type::view_column ? views::NBXViewColumn::selectColumn(o) : nullptr);
        if (select != nullptr && select->has_property(relations::prop::not_null)) {
            value = select->read_property(relations::prop::not_null).take_copy();
        } else if (value == nullptr) {
            value = std::make_unique<opf::bool_property>(false);
        }
        return true;
    }
    case column_property::generate:
        if (!isLeafColumn(o)) value = std::make_unique<opf::bool_property>(false);
        return true;
    case relations::prop::datatype_length:
    case relations::prop::datatype_precision:
    case relations::prop::datatype_scale: readDimensionDefault(o, property_id, value); return true;
    case column_is_pk: setTrueWhen(isPK(o), value); return true;
    case column_is_fk: setTrueWhen(isFK(o), value); return true;
    case column_is_ak: setTrueWhen(isAK(o), value); return true;
    case is_attribute: setTrueWhen(isAttributeColumn(o), value); return true;
    case keys: {
        const std::vector<opf::object*> used_by = keysUsing(o);
        if (!used_by.empty()) value = vectorOf(used_by);
        return true;
    }
    case child_relations: {
        std::vector<opf::object*> out;
        allChildRelations(o, out, false);
        value = vectorOf(out);
        return true;
    }
    case datatype_or_template: value = std::make_unique<opf::string_property>(datatypeDomain(o)); return true;
    default: return true;
    }
}

bool NBXTableOrViewColumn::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                   const opf::abstract_property*, const opf::shared_value&,
                                                   opf::object*, opf::object*) {
    return afterOwnPropertyChange(o, property_id);
}

bool NBXTableOrViewColumn::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id,
                                                      const opf::shared_value&, opf::object*) {
    return afterOwnPropertyChange(o, property_id);
}

bool NBXTableOrViewColumn::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!relations::isLiveChange(o, msg)) return true;
    opf::object* changed = msg.object();
    if (changed == nullptr) return true;
    switch (msg.kind()) {
    case opf::message_kind::obj_pre_delete: return beforeObservedDeleted(o, changed);
    case opf::message_kind::property_set:
    case opf::message_kind::property_delete: {
        const auto* change = msg.as_property_change();
        return change == nullptr || afterObservedChange(o, changed, change->property_id());
    }
    default: return true;
    }
}

// A column that keeps a REF relation must be a REF column to an object type
// (and in Oracle one whose REF constraint references its scope).
bool NBXTableOrViewColumn::ns_validate::do_it(opf::object* o, std::string& report) {
    if (refRelation(o) == nullptr) return true;
    const char* fault = nullptr;
    const opf::object* referenced = relations::referenceOf(o, reference_type);
    if (!database_objects::NBXTypeUserProperties::isRef(o)) {
        fault = "the column keeps a REF relation but is no REF column";
    } else if (referenced == nullptr || referenced->type() != meta_type::type ||
               typeKindOf(referenced) != column_object_type_kind) {
        fault = "the REF column's Reference Type is no object type";
    } else if (NBXDatabaseOracle::isOracleDatabase(NBXObject::databaseType(o))) {
        const std::int16_t constraint = opf::value_of<std::int16_t>(*o, ref_constraint_type, -1);
        if (constraint != 0 && constraint != references) fault = "the REF column's REF constraint is not REFERENCES";
    }
    if (fault == nullptr) return true;
    if (!report.empty()) report += '\n';
    report += fault;
    return false;
}

bool NBXTableOrViewColumn::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                  const opf::abstract_property* new_value, opf::object*) {
    if (property_id != relations::prop::not_null || !setsFalseOrNothing(new_value)) return true;
    std::string reason;
    if (!mustBeNotNull(o, &reason)) return true;
    NBXException::showWarning(notNullRefusal(o, reason), not_null_refused_box);
    return false;
}

}  // namespace nbx::columns
