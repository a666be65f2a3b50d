#include "nbx/reverse_engineering.h"

#include "hooks/columns/attribute.h"
#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column.h"
#include "hooks/columns/column_nullability.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/mview.h"
#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/keys/index.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/ref_relation.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/relations/table_or_view_relation_domain.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/views/expression_column.h"
#include "hooks/views/select.h"
#include "hooks/views/view.h"
#include "hooks/views/view_column.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/domain_values.h"
#include "opf/object.h"
#include "opf/value_read.h"

namespace nbx {

using columns::NBXAttribute;
using columns::NBXCheckConstraint;
using columns::NBXColumn;
using columns::NBXColumns;
using columns::NBXTableOrViewColumn;
using database_objects::NBXMView;
using database_objects::NBXType;
using database_objects::NBXTypeUserProperties;
using keys::NBXIndex;
using keys::NBXKeyConstraint;
using relations::NBXRefRelation;
using relations::NBXRelationBase;
using relations::NBXRelationBaseDomain;
using relations::NBXTableOrViewRelation;
using relations::NBXTableOrViewRelationDomain;
using tables::NBXTable;
using tables::NBXTableBase;
using tables::NBXTableOrView;
using views::NBXExpressionColumn;
using views::NBXSelect;
using views::NBXView;
using views::NBXViewColumn;
using views::NBXViewOrMView;

bool NBXReverseEngineering::isTable(const opf::object* o) { return NBXTable::isTable(o); }
bool NBXReverseEngineering::isView(const opf::object* o) { return NBXView::isView(o); }
bool NBXReverseEngineering::isMView(const opf::object* o) { return NBXMView::isMView(o); }
bool NBXReverseEngineering::isTableOrView(const opf::object* o) { return NBXTableOrView::isTableOrView(o); }
bool NBXReverseEngineering::isIndex(const opf::object* o) { return NBXIndex::isIndex(o); }
bool NBXReverseEngineering::isKeyConstraint(const opf::object* o) { return NBXKeyConstraint::isKeyConstraint(o); }
bool NBXReverseEngineering::isColumn(const opf::object* o) { return NBXColumn::isColumn(o); }
bool NBXReverseEngineering::isTableOrViewColumn(const opf::object* o) {
    return NBXTableOrViewColumn::isTableOrViewColumn(o);
}
bool NBXReverseEngineering::isAttribute(const opf::object* o) { return NBXAttribute::isAttribute(o); }
bool NBXReverseEngineering::isFK(const opf::object* column) { return NBXTableOrViewColumn::isFK(column); }
bool NBXReverseEngineering::isPK(const opf::object* column) { return NBXTableOrViewColumn::isPK(column); }
bool NBXReverseEngineering::isAttributeColumn(const opf::object* column) {
    return NBXTableOrViewColumn::isAttributeColumn(column);
}
bool NBXReverseEngineering::isRefRelation(const opf::object* relation) {
    return NBXRefRelation::isRefRelation(relation);
}
bool NBXReverseEngineering::isUserDefinedView(const opf::object* view) {
    return NBXViewOrMView::isUserDefinedView(view);
}
std::uint32_t NBXReverseEngineering::columnType(const opf::object* owner) { return NBXTableBase::columnType(owner); }

bool NBXReverseEngineering::setupLogicalOrder(opf::object* table) { return NBXTableOrView::setupLogicalOrder(table); }
bool NBXReverseEngineering::physicalAndLogicalOrderAreInSync(const opf::object* table) {
    return NBXTableOrView::physicalAndLogicalOrderAreInSync(table, false);
}
bool NBXReverseEngineering::parseIndex(opf::object* index) { return NBXIndex::parseIndex(index); }
bool NBXReverseEngineering::parseConstraint(opf::object* constraint) {
    return NBXCheckConstraint::parseConstraint(constraint);
}
bool NBXReverseEngineering::parsePartitionExpressions(opf::object* table) {
    return NBXTable::parsePartitionExpressions(table);
}
bool NBXReverseEngineering::parseView(opf::object* view) { return NBXView::parseView(view); }
opf::object* NBXReverseEngineering::selectColumn(const opf::object* view_column) {
    return NBXViewColumn::selectColumn(view_column);
}
bool NBXReverseEngineering::canBeStarSelect(const opf::object* select) { return NBXSelect::canBeStarSelect(select); }
bool NBXReverseEngineering::isSimpleExpressionColumn(const opf::object* expression) {
    return NBXExpressionColumn::isSimpleExpressionColumn(expression);
}

opf::object* NBXReverseEngineering::keyConstraint(const opf::object* index) { return NBXIndex::keyConstraint(index); }
bool NBXReverseEngineering::usesColumn(const opf::object* key, const opf::object* column) {
    return NBXKeyConstraint::usesColumn(key, column);
}
opf::object* NBXReverseEngineering::columnAtPosition(const opf::object* key, std::uint32_t position) {
    return NBXKeyConstraint::columnAtPosition(key, position);
}
bool NBXReverseEngineering::nullsAllowed(const std::vector<opf::object*>& columns) {
    return NBXColumns::nulls_allowed_rel(columns);
}

opf::object* NBXReverseEngineering::childTable(const opf::object* relation) {
    return NBXRelationBase::childTable(relation);
}
opf::object* NBXReverseEngineering::refColumn(const opf::object* relation) {
    return NBXRefRelation::refColumn(relation);
}
bool NBXReverseEngineering::identifyingWouldIntroduceCycle(const opf::object* parent, const opf::object* child) {
    return NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(parent, child, nullptr);
}
bool NBXReverseEngineering::setMigrateOption(opf::object* relation, std::int16_t option) {
    return NBXTableOrViewRelationDomain::setMigrateOption(relation, option);
}
opf::object* NBXReverseEngineering::addParentChildRefPair(opf::object* relation, opf::object* parent_column,
                                                          opf::object* child_column) {
    return NBXTableOrViewRelation::addParentChildRefPair(relation, parent_column, child_column);
}
bool NBXReverseEngineering::addChildColumnToRelation(opf::object* relation, opf::object* child_column,
                                                     opf::object* parent_column, opf::object* pair) {
    return NBXTableOrViewRelation::addChildColumnToRelation(relation, child_column, parent_column, pair);
}
bool NBXReverseEngineering::setParentOptionality(opf::object* relation, std::int16_t value) {
    return NBXRelationBaseDomain::setParentOptionality(relation, value);
}
bool NBXReverseEngineering::setParentKey(opf::object* relation, opf::object* key) {
    return NBXTableOrViewRelation::setParentKey(relation, key);
}
bool NBXReverseEngineering::setParentTable(opf::object* relation, opf::object* table) {
    return NBXRelationBase::setParentTable(relation, table);
}

opf::object* NBXReverseEngineering::datatype(const opf::object* user) { return NBXTypeUserProperties::type(user); }
bool NBXReverseEngineering::setDatatype(opf::object* user, opf::object* datatype) {
    return NBXTypeUserProperties::setType(user, datatype);
}
std::int64_t NBXReverseEngineering::datatypeLength(const opf::object* user) {
    return NBXTypeUserProperties::datatypeLength(user);
}
std::int32_t NBXReverseEngineering::datatypePrecision(const opf::object* user) {
    return NBXTypeUserProperties::datatypePrecis(user);
}
std::int32_t NBXReverseEngineering::datatypeScale(const opf::object* user) {
    return NBXTypeUserProperties::datatypeScale(user);
}
bool NBXReverseEngineering::setDatatypeLength(opf::object* user, std::int64_t length) {
    return NBXTypeUserProperties::setDatatypeLength(user, length);
}
bool NBXReverseEngineering::isRef(const opf::object* user) { return NBXTypeUserProperties::isRef(user); }
bool NBXReverseEngineering::setRefScopeTable(opf::object* user, opf::object* table) {
    return NBXTypeUserProperties::setRefScopeTable(user, table);
}
bool NBXReverseEngineering::setRefConstraintType(opf::object* user, std::int16_t value) {
    return NBXTypeUserProperties::setRefConstraintType(user, value);
}
std::int32_t NBXReverseEngineering::typeKind(const opf::object* type) { return NBXType::typeType(type); }
bool NBXReverseEngineering::setExtends(opf::object* type, opf::object* supertype) {
    return NBXType::setExtends(type, supertype);
}

std::optional<NBXMetaDatatype> NBXReverseEngineering::metaDatatype(const opf::object* type) {
    constexpr std::uint32_t meta_datatype_property_id = 235;
    if (type == nullptr) return std::nullopt;
    const opf::value_ref value = type->read_property(meta_datatype_property_id);
    const auto* held = dynamic_cast<const meta_datatype_property*>(value.get());
    if (held == nullptr) return std::nullopt;
    return held->value();
}

}  // namespace nbx
