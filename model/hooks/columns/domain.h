#pragma once
// The hook classes of NBXDomain. Their bodies come with the column semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Template (106).
class NBXDomain {
public:
    NBXDomain() = delete;

    class ns_obj_create;
    class ns_pre_add_inherits_from;
    class ns_deep_post_cancel_inherits_from;
};

class NBXDomain::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 17001> {
public:
    bool do_it(opf::object* o) override;
};

class NBXDomain::ns_pre_add_inherits_from final : public domain_hook<opf::pre_add_inherits_from_semantic, 17002> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXDomain::ns_deep_post_cancel_inherits_from final
    : public domain_hook<opf::post_cancel_inherits_from_semantic, 17003> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

}  // namespace nbx::columns
