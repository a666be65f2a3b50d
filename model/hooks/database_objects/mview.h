#pragma once
// Materialized views: a prebuilt table gives up its storage options, and
// INDEX follows USING INDEX. Their columns' type tests sit beside them.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Column (119) of a materialized view.
class NBXMViewColumn {
public:
    NBXMViewColumn() = delete;
    static bool isMViewColumn(const opf::object* o);
};

// MView Column Template (79) and materialized view columns.
class NBXMViewColumnDomain {
public:
    NBXMViewColumnDomain() = delete;
    static bool isMViewColumnDomain(const opf::object* o);
};

// Hooks of Materialized View (75).
class NBXMView {
public:
    NBXMView() = delete;

    static bool isMView(const opf::object* o);
    // ON PREBUILT TABLE; false when unset.
    static bool prebuiltTable(const opf::object* o);
    // The table, view and template rules, then INDEX only with USING INDEX.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_validate;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
};

class NBXMView::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 15301> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXMView::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 15302> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXMView::ns_validate final : public domain_hook<opf::validate_semantic, 15303> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXMView::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 15304> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXMView::ns_post_prop_set_not_inheritable final : public mark_rules_hook<15305> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
