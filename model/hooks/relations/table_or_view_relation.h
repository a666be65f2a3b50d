#pragma once
// NBXTableOrViewRelation: foreign-key migration. A relation (or view
// relation) observes its parent key and keeps its reference pairs, the child
// table's FK columns and, when identifying, the child's primary key in step
// with the key's columns, inside the transaction of the change that moved
// them. Undo and redo replay the recorded consequences; they never trigger
// the tracking again.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::relations {

// Hooks of Table Or View Relation (113).
class NBXTableOrViewRelation {
public:
    NBXTableOrViewRelation() = delete;

    static bool isTableOrViewRelation(const opf::object* o);

    // The parent key: 1215 Parent Index with migrate option 3 Index, else 309 Parent Key.
    static opf::object* parentKey(const opf::object* relation);
    [[nodiscard]] static bool setParentKey(opf::object* relation, opf::object* key);
    // The parent key's columns in order: the members' columns of an index,
    // the 312 Columns of a key constraint.
    static std::vector<opf::object*> parentKeyColumns(const opf::object* relation);

    // Reference pairs and the columns they pair, in foreign-key order.
    static void referencePairs(const opf::object* relation, std::vector<opf::object*>& out);
    static void childColumns(const opf::object* relation, std::vector<opf::object*>& out);
    static void parentColumns(const opf::object* relation, std::vector<opf::object*>& out);
    static opf::object* referencePairFromParentColumn(const opf::object* relation, const opf::object* parent_column);
    static opf::object* referencePairFromChildColumn(const opf::object* relation, const opf::object* child_column);
    static opf::object* childColumnFromParentColumn(const opf::object* relation, const opf::object* parent_column);
    static opf::object* parentColumnFromChildColumn(const opf::object* relation, const opf::object* child_column);

    // The column of the child table that a migrating column of that name
    // unifies with: the first column so named (ignoring letter case) that is
    // not on its way out. A column being deleted may set off the migration
    // that looks (a relation whose parent key gains a column as the deletion
    // spreads); taken as FK column it would leave the relation and its FK
    // index holding a column that is gone. The same goes for the column an FK
    // column renamed after its parent meets (excluded: the FK column itself).
    static opf::object* sameNamedChildColumn(const opf::object* child_table, const std::string& name,
                                             const opf::object* excluded = nullptr);

    // Migration steps.
    [[nodiscard]] static bool addParentKeyColumn(opf::object* relation, opf::object* parent_column);
    [[nodiscard]] static bool addChildColumnToRelation(opf::object* relation, opf::object* child_column,
                                                       opf::object* parent_column, opf::object* pair);
    static opf::object* addParentChildRefPair(opf::object* relation, opf::object* parent_column,
                                              opf::object* child_column);
    [[nodiscard]] static bool removeParentColumn(opf::object* relation, opf::object* parent_column);
    [[nodiscard]] static bool removeChildColumn(opf::object* relation, opf::object* child_column, opf::object* pair,
                                                opf::object* parent_column);
    [[nodiscard]] static bool removeAllReferencePairs(opf::object* relation);
    [[nodiscard]] static bool rebuildFromParentKey(opf::object* relation);
    [[nodiscard]] static bool reorderReferencePairs(opf::object* relation);
    [[nodiscard]] static bool addColumnToChildPrimaryKey(opf::object* relation, opf::object* child_column);
    // True unless 310 Dont Sync Key Member Order is true.
    static bool syncReferencePairOrderWithKeyConstraint(const opf::object* relation);

    // Changes of the relation itself.
    [[nodiscard]] static bool prepareParentTableChange(opf::object* relation, opf::object* new_parent);
    [[nodiscard]] static bool onParentTableChanged(opf::object* relation);
    [[nodiscard]] static bool applyMigrateOption(opf::object* relation);
    [[nodiscard]] static bool onIdentifyingChanged(opf::object* relation, bool identifying);
    [[nodiscard]] static bool onParentOptionalityChanged(opf::object* relation, bool mandatory);

    // Identifying cycles. The walk keeps the tables it has been through, so
    // it ends on any model, also one loaded with a cycle already in it.
    static bool identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(const opf::object* parent,
                                                                           const opf::object* child,
                                                                           std::vector<opf::object*>* path);
    // False when an identifying relation from parent to child would close a
    // cycle; the host is told through exception type 2.
    [[nodiscard]] static bool checkIdentifyingCycle(opf::object* parent, opf::object* child, bool identifying);

    // Completeness (relation_completeness.cpp): a relation needs a parent,
    // and a recursive one must pair at least one column with another. The
    // reasons are appended to `text` when given, one a line.
    static bool relationIsComplete(const opf::object* relation, std::string* text);

    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_post_set_owner;
    class ns_pre_set_owner;
    class ns_pre_remove_child;
    class ns_pre_prop_delete;
    class ns_post_prop_delete;
    class ns_update;
    class ns_validate;
    class ns_post_prop_get;
};

class NBXTableOrViewRelation::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 13302> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXTableOrViewRelation::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13303> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableOrViewRelation::ns_post_set_owner final : public domain_hook<opf::post_set_owner_semantic, 13305> {
public:
    bool do_it(opf::object* o, opf::object* new_owner, opf::object* old_owner) override;
};

class NBXTableOrViewRelation::ns_pre_set_owner final : public domain_hook<opf::pre_set_owner_semantic, 13306> {
public:
    bool do_it(opf::object* o, opf::object* new_owner) override;
};

class NBXTableOrViewRelation::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 13307> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXTableOrViewRelation::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 13308> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXTableOrViewRelation::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 13309> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTableOrViewRelation::ns_update final : public domain_hook<opf::update_semantic, 13310> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTableOrViewRelation::ns_validate final : public domain_hook<opf::validate_semantic, 13311> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTableOrViewRelation::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 13312> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::relations
