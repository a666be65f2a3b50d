#pragma once
// NBXIndexMember: one member (25) of an index, naming a column (62) or
// holding an SQL expression child (40). Its name is never stored: it reads
// as the column's name or the expression's text.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::keys {

// Hooks of Index Member (25).
class NBXIndexMember {
public:
    NBXIndexMember() = delete;

    enum SORT_ORDER : std::int16_t { Asc = 0, Desc = 1, Random = 2 };

    static bool isIndexMember(const opf::object* o);
    static opf::object* column(const opf::object* member);
    static bool isExpressionMember(const opf::object* member);
    static SORT_ORDER sortOrder(const opf::object* member);
    [[nodiscard]] static bool deleteIndexMemberTrans(opf::object* member);
    // Sort order of a member, asked by the column queries: ascending while
    // "Sort Order" is 0 (or unset), descending when it is 1.
    static bool ascending(const opf::object* member);
    static bool descending(const opf::object* member);

    class ns_update;
    class ns_validate;
    class ns_post_prop_set;
    class ns_obj_pre_delete;
    class ns_post_prop_get;
    class ns_pre_add_child;
    class ns_pre_remove_child;
    class ns_pre_prop_set;
    class ns_post_add_inherits_from;
    class ns_post_replace_inherits_from;
    class ns_pre_replace_inherits_from;
    class ns_pre_cancel_inherits_from;
};

class NBXIndexMember::ns_update final : public domain_hook<opf::update_semantic, 12001> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXIndexMember::ns_validate final : public domain_hook<opf::validate_semantic, 12002> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXIndexMember::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 12003> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXIndexMember::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 12004> {
public:
    bool do_it(opf::object* o) override;
};

class NBXIndexMember::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 12005> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXIndexMember::ns_pre_add_child final : public domain_hook<opf::pre_add_child_semantic, 12006> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXIndexMember::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 12007> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXIndexMember::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 12008> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXIndexMember::ns_post_add_inherits_from final
    : public domain_hook<opf::post_add_inherits_from_semantic, 12009> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXIndexMember::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 12010> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXIndexMember::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 12011> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXIndexMember::ns_pre_cancel_inherits_from final
    : public domain_hook<opf::pre_cancel_inherits_from_semantic, 12012> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

}  // namespace nbx::keys
