#pragma once
// The objects of the types derived from Observe Inherits From observe the
// objects they inherit values from, and so hear of their changes.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Observe Inherits From (110).
class NBXObserveInheritsFrom {
public:
    NBXObserveInheritsFrom() = delete;

    class ns_post_add_inherits_from;
    class ns_post_cancel_inherits_from;
    class ns_post_replace_inherits_from;
    class ns_validate;
};

class NBXObserveInheritsFrom::ns_post_add_inherits_from final
    : public domain_hook<opf::post_add_inherits_from_semantic, 17201> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXObserveInheritsFrom::ns_post_cancel_inherits_from final
    : public domain_hook<opf::post_cancel_inherits_from_semantic, 17202> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXObserveInheritsFrom::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 17203> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXObserveInheritsFrom::ns_validate final : public domain_hook<opf::validate_semantic, 17204> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::database_objects
