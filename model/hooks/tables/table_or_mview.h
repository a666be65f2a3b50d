#pragma once
// NBXTableOrMView: what tables and materialized views share as stored
// objects. The hooks on 118 come with that semantics; until then they do
// nothing.

#include <string>

#include "hooks/domain_hook.h"
#include "hooks/tables/table_base.h"

namespace nbx::tables {

// Hooks of Table Or MView (118).
class NBXTableOrMView {
public:
    NBXTableOrMView() = delete;

    // The table kinds 6, 75, 245, 302.
    static bool isTableOrMView(const opf::object* o);
    // Offers a new primary key to the relations of which the table is the
    // parent and that have no parent key yet: their foreign-key migration
    // starts. False when a set is refused.
    [[nodiscard]] static bool assignPrimaryKeyToChildRelations(opf::object* table, opf::object* key);
    // A typed table has its Type, a table has columns, and an Oracle table
    // organised by cluster or index, or a DB2 table distributed by hash,
    // has what that needs. Without `text` the first failure answers false;
    // with it, each failure appends its sentence after a line feed.
    static bool isComplete(const opf::object* table, std::string* text);

    class ns_obj_create;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_pre_prop_delete;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_validate;
    class ns_post_prop_get;
};

class NBXTableOrMView::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 18101> {
public:
    bool do_it(opf::object* o) override;
};

class NBXTableOrMView::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 18102> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXTableOrMView::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 18103> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableOrMView::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 18104> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXTableOrMView::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 18105> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTableOrMView::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 18106> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

// Runs the shared handler of NBXTableBase.
class NBXTableOrMView::ns_validate final : public domain_hook<tables::NBXTableBase::ns_validate, 18107> {};

class NBXTableOrMView::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 18108> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::tables
