#pragma once
// NBXViewColumn: a column of a view shows one item of the view's core select
// (192): its name and datatype unless it has its own, and it goes with it.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of View Column (63).
class NBXViewColumn {
public:
    NBXViewColumn() = delete;

    // 63 and 119.
    static bool isViewColumn(std::uint32_t type);
    static bool isViewColumn(const opf::object* o);
    static opf::object* selectColumn(const opf::object* view_column);
    // What a datatype user may hold; a materialized view's column must
    // also allow it as a column.
    static bool allowsPropToBeSet(const opf::object* view_column, std::uint32_t property_id);

    class ns_update;
    class ns_obj_pre_delete;
    class ns_post_prop_get;
    class ns_post_prop_delete;
    class ns_post_prop_set;
};

class NBXViewColumn::ns_update final : public domain_hook<opf::update_semantic, 14802> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXViewColumn::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 14803> {
public:
    bool do_it(opf::object* o) override;
};

class NBXViewColumn::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 14805> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXViewColumn::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 14807> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXViewColumn::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 14807> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::views
