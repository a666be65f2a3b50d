#pragma once
// Revisions (273), the entries of a model's change log: when and why
// something changed, with a description that follows the changed object's
// renames.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Revision (273).
class NBXRevision {
public:
    NBXRevision() = delete;

    static bool isRevision(std::uint32_t type);
    static bool isRevision(const opf::object* o);
    // A time as the C library's ctime writes it, in local time, with its
    // newline ("Wed Jun 30 21:49:08 1993\n"); empty when the time cannot be
    // broken down.
    static std::string dateText(std::int64_t seconds_since_1970);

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
