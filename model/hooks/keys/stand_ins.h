#pragma once
// Stand-ins for questions and steps that belong to the column, relation and
// table semantics, which are built beside the key semantics. Each reads the
// model directly and does only what the keys and indexes need of it; each
// names the function it stands in for, so that it is easy to replace once
// that function exists here.

#include <cstdint>
#include <vector>

namespace opf {
class object;
}

namespace nbx::keys::stand_in {

// Until the column key semantics exist here (NBXTableOrViewColumn::isFK):
// the column is tied to a parent column.
bool isFKColumn(const opf::object* column);

// Until the column key semantics exist here (NBXTableOrViewColumn::idRelation):
// the first identifying relation among the column's 306 Relations.
opf::object* identifyingRelation(const opf::object* column);

// Until foreign-key migration exists here
// (NBXTableOrViewRelation::parentColumnFromChildColumn): the 323 Parent
// Column of the relation's reference pair whose 324 Child Column is the column.
opf::object* parentColumnFromChildColumn(const opf::object* relation, const opf::object* column);

// Until foreign-key migration exists here (NBXTableOrViewRelation::parentKey):
// 1215 Parent Index when the relation migrates an index (545 = 3), else 309.
opf::object* parentKey(const opf::object* relation);

// Until foreign-key migration exists here (NBXTableOrViewRelation::childColumns):
// the 324 Child Column of each reference pair, in foreign-key order.
void relationChildColumns(const opf::object* relation, std::vector<opf::object*>& out);

// Until the table semantics exist here (NBXTableOrMView::dependent): the
// table owns an identifying relation, so it is the child of one.
bool tableIsExistenceDependent(const opf::object* table);

// Until the table semantics exist here (NBXTableBase::childRelations): the
// relations listed in the table's 100 Parent To Relations.
void childRelationsOfTable(const opf::object* table, std::vector<opf::object*>& out);

// Until the column order semantics exist here
// (NBXTableOrView::setColumnLogicalPosition): moves the column within the
// table's 225 Column PK nonPK Order; true when the column is not listed.
[[nodiscard]] bool setColumnLogicalPosition(opf::object* table, const opf::object* column, std::uint32_t position);

// Until foreign-key migration exists here
// (NBXTableOrViewRelation::rebuildFromParentKey): does nothing; the relation
// rebuilds its reference pairs from its parent key once migration is built.
[[nodiscard]] bool rebuildFromParentKey(opf::object* relation);

// Until the column semantics exist here
// (NBXTableOrViewColumn::canBeIndexMember): the database catalog's rule.
bool canBeIndexMember(const opf::object* column);

// Until the database object semantics exist here
// (NBXOraclePartitionableObject::allowsPropToBeSet,
// NBXSQSDataspaceUser::allowsPropToBeSet,
// NBXDB2zOSUsingFreeGBPCache::allowsPropToBeSet): their partitioning,
// dataspace and using-clause rules refuse nothing yet.
bool partitionableObjectAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
bool dataspaceUserAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
bool db2zOSUsingAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

// Until the database object semantics exist here
// (NBXOracleSegmentAttributes::segmentPropAllowed): the Oracle physical
// attributes rule as it applies to indexes and their templates (146 PCTUSED
// refused for an index-organised index), then 127 LOGGING refused for an
// object with 530 Temporary.
bool segmentPropAllowed(const opf::object* o, std::uint32_t property_id);

// Until the database object semantics exist here (NBXMySQLEngineUser::engine):
// the integer 597 Engine, 0 when unset.
std::int32_t mysqlEngine(const opf::object* o);

// Until the typed-table and type semantics exist here
// (NBXTableOrViewDomain::ofType, NBXType::typeType): the type (55) the
// column's 236 Datatype names, or null; a type's kind, its 227.
opf::object* columnOfType(const opf::object* column);
std::int16_t typeKind(const opf::object* type);

// Until the database object semantics exist here
// (NBXOraclePartitionableObjectDomain::partitionType and
// ::hashPartitionsByQuantity): the table's 381 Partitioning Type (0 when
// unset) and its 387 Partition By Quantity.
std::int16_t partitioningType(const opf::object* table);
bool hashPartitionsByQuantity(const opf::object* table);

}  // namespace nbx::keys::stand_in
