#pragma once
// The hook classes of NBXSQLExpression. Their bodies come with the view and SQL text services;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Generic SQL Expression (52).
class NBXSQLExpression {
public:
    NBXSQLExpression() = delete;

    class ns_post_prop_set;
    class ns_update;
    class ns_obj_pre_delete;
    class ns_post_prop_get;
};

class NBXSQLExpression::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 17401> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXSQLExpression::ns_update final : public domain_hook<opf::update_semantic, 17402> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXSQLExpression::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 17403> {
public:
    bool do_it(opf::object* o) override;
};

class NBXSQLExpression::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 17404> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::views
