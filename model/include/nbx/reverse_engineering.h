#pragma once
// The domain semantics that turn objects read from a database into finished
// model objects: table, view, column, key, relation and datatype rules that
// the reverse-engineering driver of the front-end framework applies after a
// database reader has created the objects. Each function answers as the
// object type's own semantics do; the driver sits above the domain library
// and sees only this.

#include <cstdint>
#include <optional>
#include <vector>

#include "nbx/meta_datatype.h"

namespace opf {
class object;
}

namespace nbx {

class NBXReverseEngineering {
public:
    NBXReverseEngineering() = delete;

    // --- kinds of objects ---------------------------------------------------
    static bool isTable(const opf::object* o);
    static bool isView(const opf::object* o);
    static bool isMView(const opf::object* o);
    static bool isTableOrView(const opf::object* o);
    static bool isIndex(const opf::object* o);
    static bool isKeyConstraint(const opf::object* o);
    static bool isColumn(const opf::object* o);
    static bool isTableOrViewColumn(const opf::object* o);
    static bool isAttribute(const opf::object* o);
    static bool isFK(const opf::object* column);
    static bool isPK(const opf::object* column);
    static bool isAttributeColumn(const opf::object* column);
    static bool isRefRelation(const opf::object* relation);
    static bool isUserDefinedView(const opf::object* view);
    // The meta type of the columns a table, view or other owner holds.
    static std::uint32_t columnType(const opf::object* owner);

    // --- reparsing texts read from a database -------------------------------
    static bool setupLogicalOrder(opf::object* table);
    static bool physicalAndLogicalOrderAreInSync(const opf::object* table);
    static bool parseIndex(opf::object* index);
    static bool parseConstraint(opf::object* constraint);
    static bool parsePartitionExpressions(opf::object* table);
    static bool parseView(opf::object* view);
    static opf::object* selectColumn(const opf::object* view_column);
    static bool canBeStarSelect(const opf::object* select);
    static bool isSimpleExpressionColumn(const opf::object* expression);

    // --- keys ---------------------------------------------------------------
    // The key constraint an index implements, or null.
    static opf::object* keyConstraint(const opf::object* index);
    static bool usesColumn(const opf::object* key, const opf::object* column);
    static opf::object* columnAtPosition(const opf::object* key, std::uint32_t position);
    // True when the list is empty or one of its columns allows NULL.
    static bool nullsAllowed(const std::vector<opf::object*>& columns);

    // --- relations ----------------------------------------------------------
    static opf::object* childTable(const opf::object* relation);
    static opf::object* refColumn(const opf::object* relation);
    static bool identifyingWouldIntroduceCycle(const opf::object* parent, const opf::object* child);
    [[nodiscard]] static bool setMigrateOption(opf::object* relation, std::int16_t option);
    static opf::object* addParentChildRefPair(opf::object* relation, opf::object* parent_column,
                                              opf::object* child_column);
    [[nodiscard]] static bool addChildColumnToRelation(opf::object* relation, opf::object* child_column,
                                                       opf::object* parent_column, opf::object* pair);
    [[nodiscard]] static bool setParentOptionality(opf::object* relation, std::int16_t value);
    [[nodiscard]] static bool setParentKey(opf::object* relation, opf::object* key);
    [[nodiscard]] static bool setParentTable(opf::object* relation, opf::object* table);

    // --- datatypes ----------------------------------------------------------
    // The effective datatype of a datatype user (property 236), or null.
    static opf::object* datatype(const opf::object* user);
    [[nodiscard]] static bool setDatatype(opf::object* user, opf::object* datatype);
    static std::int64_t datatypeLength(const opf::object* user);
    static std::int32_t datatypePrecision(const opf::object* user);
    static std::int32_t datatypeScale(const opf::object* user);
    [[nodiscard]] static bool setDatatypeLength(opf::object* user, std::int64_t length);
    static bool isRef(const opf::object* user);
    [[nodiscard]] static bool setRefScopeTable(opf::object* user, opf::object* table);
    [[nodiscard]] static bool setRefConstraintType(opf::object* user, std::int16_t value);
    // The kind of a user-defined Type: 1 scalar, 2 object, 3 varray, 4 table,
    // 5 alias, 6 enumeration, 7 external.
    static std::int32_t typeKind(const opf::object* type);
    [[nodiscard]] static bool setExtends(opf::object* type, opf::object* supertype);
    // A copy of the catalog description of a built-in Type (property 235);
    // none for a user-defined one.
    static std::optional<NBXMetaDatatype> metaDatatype(const opf::object* type);
};

}  // namespace nbx
