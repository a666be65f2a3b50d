#pragma once
// NBXRelation: relations between tables. The process-wide foreign-key option
// flags, and the rename and replacement of FK columns (which column ends up
// as the FK column of a reference pair, and under which name).

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace nbx::relations {

// Hooks of Relation (12).
class NBXRelation {
public:
    NBXRelation() = delete;

    // Option flags the host sets from its preferences; all true at load.
    // An FK column no relation migrates any more is deleted (else kept as an
    // ordinary column).
    static bool autoDeleteFKs();
    static void setAutoDeleteFKs(bool on);
    // A relation that stops being identifying takes its FK columns out of
    // the child's primary key.
    static bool autoRemoveFKsFromPK();
    static void setAutoRemoveFKsFromPK(bool on);
    // A parent end that becomes optional makes the FK columns nullable.
    static bool autoSetFKsToNull();
    static void setAutoSetFKsToNull(bool on);

    // Brings the FK column K of the pair for parent column P (or the column
    // that replaces it) to the new name; asks the host when another column of
    // the child table bears that name.
    [[nodiscard]] static bool renameRelationColumn(opf::object* relation, opf::object* parent_column,
                                                   opf::object* child_column, const std::string& new_name,
                                                   const std::string& old_name, opf::object* pair);
    // Makes the new column the child column of the pair instead of the old one.
    [[nodiscard]] static bool replaceChildColumn(opf::object* relation, opf::object* old_column,
                                                 opf::object* new_column, opf::object* pair);
    // The FK column follows a rename of its parent column unless it carries
    // a name of its own.
    [[nodiscard]] static bool followParentColumnRename(opf::object* relation, opf::object* parent_column,
                                                       opf::object* child_column, const std::string& new_name,
                                                       const std::string& old_name);

    static bool isRelation(const opf::object* o);

    // The FK index: an index of the child table whose members are the
    // relation's FK columns (relation_fk_index.cpp).
    static opf::object* index(const opf::object* relation);
    // Sets 308 Index; with null, unlinks the current FK index and deletes 308.
    [[nodiscard]] static bool setIndex(opf::object* relation, opf::object* index);
    // Makes an index of the owner (the relation's child table by default) the
    // relation's FK index, a new one when none is given.
    [[nodiscard]] static bool createInitialIndex(opf::object* relation, opf::object* owner = nullptr,
                                                 opf::object* index = nullptr);
    // Deletes the FK index when it was generated for the relation.
    [[nodiscard]] static bool deleteGeneratedIndex(opf::object* relation);

    // Transformations (relation_transformations.cpp): a many-to-many relation
    // becomes an association table with two identifying relations when the
    // model moves to a physical database kind.
    [[nodiscard]] static bool resolveManyToMany(opf::object* relation, std::uint32_t new_database_type);
    // Copies the relation between a supertype and its subtypes
    // (relation_duplicate.cpp): a new relation under `child` (the relation's
    // child table when null) from `parent` (its parent table when null), with
    // the columns of its pairs and its parent key taken from those tables,
    // its type (a subtype relation becomes identifying) and its descriptive
    // values. With a `second` object the copy is named after both. Null when
    // a column has no counterpart or a step is refused; the caller's
    // transaction is then rolled back.
    static opf::object* duplicateRelation(opf::object* parent, const opf::object* relation, opf::object* child,
                                          const opf::object* second);

    class ns_pre_prop_set;
    class ns_post_set_child_order;
    class ns_validate;
    class ns_post_prop_set;
    class ns_obj_pre_delete;
    class ns_pre_prop_delete;
    class ns_obj_create;
    class ns_pre_set_owner;
};

class NBXRelation::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 13101> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXRelation::ns_post_set_child_order final : public domain_hook<opf::post_set_child_order_semantic, 13102> {
public:
    bool do_it(opf::object* owner, opf::object* child, std::uint32_t new_position, std::uint32_t old_position) override;
};

class NBXRelation::ns_validate final : public domain_hook<opf::validate_semantic, 13103> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXRelation::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13104> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXRelation::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 13105> {
public:
    bool do_it(opf::object* o) override;
};

class NBXRelation::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 13106> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXRelation::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 13107> {
public:
    bool do_it(opf::object* o) override;
};

class NBXRelation::ns_pre_set_owner final : public domain_hook<opf::pre_set_owner_semantic, 13208> {
public:
    bool do_it(opf::object* o, opf::object* new_owner) override;
};

}  // namespace nbx::relations
