#pragma once
// The hook classes of NBXDisplayedTypeOwner. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Displayed Child Type Owner (262).
class NBXDisplayedTypeOwner {
public:
    NBXDisplayedTypeOwner() = delete;

    class ns_post_add_child;
    class ns_update;
    class ns_post_replace_inherits_from;
    class ns_post_add_inherits_from;
};

class NBXDisplayedTypeOwner::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 20280> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXDisplayedTypeOwner::ns_update final : public domain_hook<opf::update_semantic, 20281> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXDisplayedTypeOwner::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 20282> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXDisplayedTypeOwner::ns_post_add_inherits_from final
    : public domain_hook<opf::post_add_inherits_from_semantic, 20283> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

}  // namespace nbx::diagrams
