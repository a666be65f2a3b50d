#pragma once
// NBXView: the view template's options (check options, object views, the
// MySQL and SQL Server options) and the rules that keep them to what the
// view may hold, a view's re-parse after a load, and its completeness.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"
#include "tables/property_dependency.h"

namespace nbx::views {

// Hooks of View (14) and View Template (98).
class NBXView {
public:
    NBXView() = delete;

    // 14, 75, 98, 222, 246.
    static bool isView(std::uint32_t type);
    static bool isView(const opf::object* o);
    // When the view is marked for it, parses its selects' texts again; the
    // mark goes. Always true.
    static bool parseView(opf::object* view);
    // The view has everything DDL generation needs: columns, a datatype when
    // it is an object view, selects, a core select and named columns, each
    // observed by its item, and a superview or object identifier.
    static bool complete(const opf::object* view, std::string* message);

    // Whether the view may hold the property in its database and shape.
    static bool allowsPropToBeSet(const opf::object* view, std::uint32_t property_id);
    // The rules that re-decide the object-view and check options when what
    // they depend on changes; built on first use.
    static const NBXPropertyDependency::rule_table& viewRuleTable();

    // Object views: 593 "With OID", true when unset; whether the view has no
    // 594 "OID Attributes"; the superview (595) or null; the place of an
    // attribute in the OID attributes, -1 when it is not there.
    static bool withOID(const opf::object* view);
    static bool withOIDDefault(const opf::object* view);
    static opf::object* superview(const opf::object* view);
    static int oidAttPosition(const opf::object* view, const opf::object* attribute);

    class ns_pre_prop_set;
    class ns_pre_prop_delete;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get;
    class ns_post_add_child;
};

class NBXView::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 14201> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXView::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 14202> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXView::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 14203> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXView::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 14204> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXView::ns_pre_replace_inherits_from final : public domain_hook<opf::pre_replace_inherits_from_semantic, 14205> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXView::ns_post_prop_set_not_inheritable final : public mark_rules_hook<14206> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXView::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 14207> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXView::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 14208> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

}  // namespace nbx::views
