#pragma once
// The hook classes of NBXTableExpression. Their bodies come with the table semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Table Based Expression (40).
class NBXTableExpression {
public:
    NBXTableExpression() = delete;

    class ns_post_prop_get;
    class ns_obj_pre_delete;
};

class NBXTableExpression::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19001> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXTableExpression::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 19002> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::tables
