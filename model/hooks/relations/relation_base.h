#pragma once
// NBXRelationBase: the kinds and the two ends of every relation, and the
// parent's list of the relations that point at it.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace nbx::relations {

// Hooks of Relation Base (116).
class NBXRelationBase {
public:
    NBXRelationBase() = delete;

    // Relation kinds and ends.
    static bool isRelationBase(std::uint32_t type);
    static bool isRelationBase(const opf::object* o);
    // The child end: the owner, or the view that owns a select or common
    // table expression owner.
    static opf::object* childTable(const opf::object* relation);
    // The parent end; a category parent gives way to its owner when asked.
    static opf::object* parentTable(const opf::object* relation, bool replace_category = false);
    [[nodiscard]] static bool setParentTable(opf::object* relation, opf::object* table);
    static bool isRecursive(const opf::object* relation);
    // The table type on the ends of a relation type (0 for none).
    static std::uint32_t tableType(std::uint32_t relation_type);
    // Moves the relation under another child table in its own transaction.
    [[nodiscard]] static bool changeChildTable(opf::object* relation, opf::object* new_child);

    // The parent's 100 Parent To Relations list.
    [[nodiscard]] static bool registerWithParent(opf::object* relation);
    [[nodiscard]] static bool removeFromParent(opf::object* parent, opf::object* relation);
    // The relation's drawables leave the diagrams of every model subset, and
    // the relation leaves its parent's list.
    [[nodiscard]] static bool detachRelation(opf::object* relation);
    // The name a relation shows for its parent: the parent's name, prefixed
    // by its schema when the parent is a table, view or materialized view.
    static std::string derivedParentTableName(const opf::object* parent);

    class ns_obj_pre_delete;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_post_prop_get;
    class ns_pre_prop_delete;
};

class NBXRelationBase::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 13201> {
public:
    bool do_it(opf::object* o) override;
};

class NBXRelationBase::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 13202> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXRelationBase::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13203> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXRelationBase::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 13205> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXRelationBase::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 13206> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

}  // namespace nbx::relations
