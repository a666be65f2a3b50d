#pragma once
// NBXSelectClause: the WHERE, HAVING, GROUP BY, ORDER BY and CONNECT BY of a
// select: at most one of each, named by its keyword.

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Where (69), Having (70), Group By (71), Order By (72) and Connect By (307).
class NBXSelectClause {
public:
    NBXSelectClause() = delete;

    class ns_post_prop_get;
    class ns_obj_create;
    class ns_post_prop_set;
    class ns_obj_pre_delete;
};

class NBXSelectClause::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 11201> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXSelectClause::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 11202> {
public:
    bool do_it(opf::object* o) override;
};

class NBXSelectClause::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 11203> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXSelectClause::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 11204> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::views
