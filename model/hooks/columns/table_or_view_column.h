#pragma once
// NBXTableOrViewColumn: what keys and relations ask of a column of a table,
// view or materialized view, and the hooks that serve all three column types.

#include "hooks/domain_hook.h"

// column keys and foreign-key lineage
#include <cstdint>
#include <string>
#include <vector>

namespace nbx::columns {

// Hooks of Column Or View Column (109).
class NBXTableOrViewColumn {
public:
    NBXTableOrViewColumn() = delete;

    // Column keys and foreign-key lineage: what keys and relations ask of a
    // column, and making it a key member (table_or_view_column_keys*.cpp).
    static bool isTableOrViewColumn(const opf::object* o);
    static bool isFK(const opf::object* column);
    static bool isFK(const std::vector<opf::object*>& columns);
    static bool isPK(const opf::object* column);
    static bool isAK(const opf::object* column);
    // The first relation of 306 Relations that is identifying or a subtype relation.
    static opf::object* idRelation(const opf::object* column);
    static bool mustBePk(const opf::object* column);
    static bool mustBePk(const std::vector<opf::object*>& columns);
    // Whether the column must be NOT NULL; the reason replaces the text given.
    static bool mustBeNotNull(const opf::object* column, std::string* reason = nullptr);
    static bool mustBeNotNull(const std::vector<opf::object*>& columns);
    [[nodiscard]] static bool setIsPk(opf::object* column, bool add);
    [[nodiscard]] static bool setIsAk(opf::object* column, bool add);
    static void relations(const opf::object* column, std::vector<opf::object*>& out);
    static bool usesRelation(const opf::object* column, const opf::object* relation);
    // The parent columns of the relations that migrate into the column.
    static unsigned parentColumns(const opf::object* column, std::vector<opf::object*>& out);
    // Whether the candidate is a parent column of the column (deep: through
    // a chain of relations). The walk visits each relation once.
    static bool hasParentColumn(const opf::object* column, const opf::object* candidate, bool deep);
    // One level of lineage, without duplicates; first_only stops at the first hit.
    static void allParentColumns(const opf::object* column, std::vector<opf::object*>& out, bool first_only);
    static void allChildColumns(const opf::object* column, std::vector<opf::object*>& out, bool first_only);
    static void allChildRelations(const opf::object* column, std::vector<opf::object*>& out, bool first_only);
    // Takes the relation out of the column's FK bookkeeping; a column left
    // without relations becomes an ordinary column that keeps what it showed.
    [[nodiscard]] static bool removeChildColumnRelation(opf::object* column, opf::object* relation,
                                                        const std::string* new_name = nullptr);
    // Renames an FK column through every relation that migrates into it.
    [[nodiscard]] static bool renameFKChildColumn(opf::object* column, const std::string& new_name);

    // Key and index membership, the relations that start or end at a column,
    // and the texts pages show (table_or_view_column_keys_queries.cpp).
    static bool canBeKeyMember(const opf::object* column);
    static bool canBeKeyMember(const std::vector<opf::object*>& columns);
    static bool canBeIndexMember(const opf::object* column);
    static bool canBeFulltextIndexMember(const opf::object* column);
    // Every column is owned by a table kind (6, 75, 245, 302); false for none.
    static bool ownerIsTable(const std::vector<opf::object*>& columns);
    // A column whose datatype is an object type counts as its attribute columns.
    static bool isOrHasPKCol(const opf::object* column, const opf::object* key = nullptr);
    static bool isOrHasNonPKCol(const opf::object* column, const opf::object* key = nullptr);
    // The relations from the column's table whose first pair has the column as parent column.
    static void firstParentColumnViaRelations(const opf::object* column, std::vector<opf::object*>& out);
    // The relations into the column's table whose first pair has the column as child column.
    static void firstChildColumnViaRelations(const opf::object* column, std::vector<opf::object*>& out);
    static opf::object* refRelation(const opf::object* column);
    [[nodiscard]] static bool setRefRelation(opf::object* column, opf::object* relation);
    // The text of the column's datatype, or of the template it takes it from; "<none>".
    static std::string datatypeDomain(const opf::object* column);
    static opf::object* datatypeDomainObj(const opf::object* column);
    // Tells the column's relations their parent optionality: mandatory when
    // none of their FK columns allows NULLs (normal model state only).
    [[nodiscard]] static bool syncRelationOptionality(opf::object* column);

    // What a column is and which types go with it, and the index and
    // deletion questions pages ask (table_or_view_column_kinds.cpp).
    // An inherits-from entry is a 57 Type Attribute.
    static bool isAttributeColumn(const opf::object* column);
    // The column exists because of what it inherits: an attribute column, a
    // foreign-key column of a table or materialized view, or one with
    // deep-inheritance parents of its own.
    static bool isExistenceDependentOnInheritence(const opf::object* column);
    static bool isExistenceDependent(const opf::object* column);
    // The outermost column above a column nested in columns (itself when
    // its owner is no column).
    static opf::object* topLevelColumn(const opf::object* column);
    // The table type that owns columns of the type: 7 -> 6, 63 -> 14,
    // 119 -> 75; 0 otherwise.
    static std::uint32_t tableType(std::uint32_t column_type);
    // The template type of the type: 7, 15, 55 -> 15; 63 -> 78; 119 -> 79.
    static std::uint32_t domainType(std::uint32_t type);
    // A primary-key column keeps its Not Null.
    static bool userCanDeleteProperty(const opf::object* column, std::uint32_t property_id);
    // Whether the column may be a non-key included column of the index.
    static bool canBeIncludedInIndexNonKeyIncludedColumns(const opf::object* column, const opf::object* index);

    // Leaf columns: whether a column is generated as a column of its own
    // and keeping the table's leaf order lists in step with that
    // (table_or_view_column_leaves.cpp).
    // A column inside a generated composite of a database with composite
    // types, or one holding other columns, is no leaf.
    static bool isLeafColumn(const opf::object* column);
    // Whether an owner of the column, up to its table, is a column whose
    // object type is generated, or the table is nested in another object.
    static bool isInsideGeneratedComposite(const opf::object* column, std::uint32_t database_kind);
    // A leaf whose 76 Generate holds and that the system did not create.
    static bool isGeneratedLeaf(const opf::object* column);
    // What isGeneratedLeaf asks beyond the column itself: its model's
    // database and its owners. The same for every child of one owner, so a
    // walk over siblings works it out once, from any one of them.
    struct sibling_leaf_context {
        bool composites;
        bool inside_generated_composite;
    };
    static sibling_leaf_context siblingLeafContext(const opf::object* column);
    // Whether the column belongs to a table kind at the top of the model.
    // Such a column is inside no generated composite in any database
    // (isInsideGeneratedComposite stops at its table), so its leaf question
    // asks the database nothing unless its datatype is an object type, and
    // needs no context shared with its siblings.
    static bool isColumnOfATopLevelTable(const opf::object* column);
    // isGeneratedLeaf of a child of the owner whose context it is.
    static bool isGeneratedLeaf(const opf::object* column, const sibling_leaf_context& context);
    // Puts a generated leaf into its table's leaf order lists and takes any
    // other column out (columns in the normal state only).
    [[nodiscard]] static bool updateColumnOrders(opf::object* column);

    // REF columns (table_or_view_column_ref.cpp): creates the 77 REF
    // Relation a REF column with a scope table needs, re-points it at a new
    // scope table, or deletes the one it no longer needs. Answers the
    // column's REF relation (the deleted one when it went), or null.
    static opf::object* updateRefRelation(opf::object* column);

    class ns_post_prop_get_semantic;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_update;
    class ns_validate;
    class ns_pre_prop_set;
};

class NBXTableOrViewColumn::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 15501> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXTableOrViewColumn::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 15502> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableOrViewColumn::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 15503> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTableOrViewColumn::ns_update final : public domain_hook<opf::update_semantic, 15504> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTableOrViewColumn::ns_validate final : public domain_hook<opf::validate_semantic, 15505> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTableOrViewColumn::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 15506> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

}  // namespace nbx::columns
