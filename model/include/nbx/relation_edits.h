#pragma once
// What the relation pages read and change of a relation: its tables, its
// parent key and the reference pairs that migrate the key's columns into the
// child, its join index, and the cardinality rules. Each change runs inside
// the transaction the caller opened; the migration itself (FK columns added,
// renamed, re-paired or dropped, the child's primary key and NOT NULL
// following) is done by the relation rules in that same transaction. A
// change answers false when a rule refused it; the caller then rolls back.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace nbx {

class NBXRelationEdits {
public:
    NBXRelationEdits() = delete;

    // 545 Migrate Option.
    enum Migrate : std::int16_t { migrateKey = 0, migrateUserDefined = 1, migrateNone = 2, migrateIndex = 3 };

    // --- kinds --------------------------------------------------------------------------
    // Relations, view relations and their templates (the pages with a migration).
    static bool isTableOrViewRelationKind(const opf::object* o);
    static bool isRefRelation(const opf::object* o);
    // Any of those or a REF relation (the pages of relations).
    static bool isRelationKind(const opf::object* o);
    // A view relation or view relation template.
    static bool isViewRelationKind(const opf::object* o);
    // A relation template or view relation template.
    static bool isTemplate(const opf::object* o);

    // --- the tables -----------------------------------------------------------------------
    static opf::object* parentTable(const opf::object* relation);
    static opf::object* childTable(const opf::object* relation);
    // The parent table, and with a table of a kind whose migrate option is
    // Key its primary key as the parent key; null deletes the parent.
    [[nodiscard]] static bool setParentTable(opf::object* relation, opf::object* table);
    // In a transaction of its own ("Change Relation Child Table").
    [[nodiscard]] static bool changeChildTable(opf::object* relation, opf::object* table);
    // The REF column of a REF relation, null for none.
    static opf::object* refColumn(const opf::object* relation);
    // The table's primary key constraint, null for none.
    static opf::object* primaryKey(const opf::object* table);

    // --- the parent key and its migration ------------------------------------------------
    static std::int16_t migrateOption(const opf::object* relation);
    // Sets the option; with Key, a relation with a parent table then takes
    // that table's primary key as its parent key when it has another.
    [[nodiscard]] static bool setMigrateOption(opf::object* relation, std::int16_t option);
    static opf::object* parentKey(const opf::object* relation);
    // A key constraint (Key) or an index (Index) of the parent table; null
    // deletes it.
    [[nodiscard]] static bool setParentKey(opf::object* relation, opf::object* key);
    // The reference pairs in foreign-key member order, and each pair's columns.
    static std::vector<opf::object*> referencePairs(const opf::object* relation);
    static opf::object* pairParentColumn(const opf::object* pair);
    static opf::object* pairChildColumn(const opf::object* pair);
    static opf::object* referencePairFromParentColumn(const opf::object* relation, const opf::object* parentColumn);
    static opf::object* childColumnFromParentColumn(const opf::object* relation, const opf::object* parentColumn);
    static std::vector<opf::object*> childColumns(const opf::object* relation);
    static std::vector<opf::object*> parentColumns(const opf::object* relation);
    // Whether the column is one of the relation's foreign-key columns.
    static bool isForeignKeyColumnOf(const opf::object* column, const opf::object* relation);
    // The columns of the table's own column type, in their order.
    static std::vector<opf::object*> columnsOf(const opf::object* table);

    // Gives the migrated column of the pair a new name (a rolename); the
    // rules unify it with a same-named child column or ask the user.
    [[nodiscard]] static bool renameMigratedColumn(opf::object* relation, opf::object* pair,
                                                   const std::string& newName);
    // Pairs the parent column of the pair with another column of the child
    // table instead (null: no column, view relations only).
    [[nodiscard]] static bool repairChildColumn(opf::object* relation, opf::object* pair, opf::object* newColumn);
    // User-Defined: migrates one parent column more, or takes one out.
    [[nodiscard]] static bool addParentColumn(opf::object* relation, opf::object* parentColumn);
    [[nodiscard]] static bool removeParentColumn(opf::object* relation, opf::object* parentColumn);
    // Moves the pair one place up (-1) or down (+1) in the member order.
    [[nodiscard]] static bool movePair(opf::object* relation, opf::object* pair, int step);
    // 310 Dont Sync Key Member Order not set.
    static bool orderFollowsKey(const opf::object* relation);
    [[nodiscard]] static bool setOrderFollowsKey(opf::object* relation, bool follows);

    // --- the join index (relations between tables) ----------------------------------------
    static opf::object* joinIndex(const opf::object* relation);
    // The child table's indexes a relation may take as its join index: its
    // own, and those of no key with exactly its FK columns.
    static std::vector<opf::object*> joinIndexCandidates(const opf::object* relation);
    // Null removes the index (deleting one that was generated for it).
    [[nodiscard]] static bool setJoinIndex(opf::object* relation, opf::object* index);
    [[nodiscard]] static bool createJoinIndex(opf::object* relation);

    // --- integrity ------------------------------------------------------------------------
    static bool identifying(const opf::object* relation);
    // Whether making the relation identifying would close an identifying
    // cycle between its tables.
    static bool identifyingWouldCloseCycle(const opf::object* relation);
    // Non-identifying (1) or identifying (2) on every relation given, each
    // through the rules (the FK columns join or leave the child's key).
    [[nodiscard]] static bool setIdentifying(opf::object* relation, bool identifying);
    // The parent end's optionality: Mandatory makes the FK columns NOT NULL.
    [[nodiscard]] static bool setParentOptionality(opf::object* relation, std::int16_t value);
    [[nodiscard]] static bool setChildOptionality(opf::object* relation, std::int16_t value);
    // Anything but Exact drops the number and the condition; Exact fills in
    // "=" and "1" where they are missing.
    [[nodiscard]] static bool setChildCardinality(opf::object* relation, std::int16_t value);
    [[nodiscard]] static bool setParentCardinality(opf::object* relation, std::int16_t value);
    static std::int16_t childOptionality(const opf::object* relation);
    static std::int16_t parentOptionality(const opf::object* relation);
    static std::int16_t childCardinality(const opf::object* relation);
    static std::int16_t parentCardinality(const opf::object* relation);
    static bool notNull(const opf::object* relation);
    static std::string childCardinalityNumber(const opf::object* relation);
    static std::string childCardinalityCondition(const opf::object* relation);
    static std::string parentCardinalityNumber(const opf::object* relation);
    static std::string parentCardinalityCondition(const opf::object* relation);
    [[nodiscard]] static bool setChildCardinalityNumber(opf::object* relation, const std::string& value);
    [[nodiscard]] static bool setChildCardinalityCondition(opf::object* relation, const std::string& value);
    [[nodiscard]] static bool setParentCardinalityNumber(opf::object* relation, const std::string& value);
    [[nodiscard]] static bool setParentCardinalityCondition(opf::object* relation, const std::string& value);
    static std::int32_t deleteRule(const opf::object* relation);
    static std::int32_t updateRule(const opf::object* relation);
    static std::string parentToChildPhrase(const opf::object* relation);
    static std::string childToParentPhrase(const opf::object* relation);

    // --- constraint state ---------------------------------------------------------------
    static bool isEnabled(const opf::object* relation);
    static bool isDeferrable(const opf::object* relation);
};

}  // namespace nbx
