#pragma once
// The hook classes of NBXRevision. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Revision (273).
class NBXRevision {
public:
    NBXRevision() = delete;

    class ns_obj_create;
    class ns_update;
    class ns_post_prop_set;
    class ns_post_prop_get_as_string;
};

class NBXRevision::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20270> {
public:
    bool do_it(opf::object* o) override;
};

class NBXRevision::ns_update final : public domain_hook<opf::update_semantic, 20271> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXRevision::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20272> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXRevision::ns_post_prop_get_as_string final : public domain_hook<opf::post_prop_get_as_string_semantic, 20273> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
};

}  // namespace nbx::database_objects
