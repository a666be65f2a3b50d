#pragma once
// The hook classes of schema generation option sets: a new set's options,
// the computed values of unset options, and the options that follow others.

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Schema Gen Option Set (60).
class NBXSchemaGenOptionSet {
public:
    NBXSchemaGenOptionSet() = delete;

    class ns_obj_create;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_get;
};

class NBXSchemaGenOptionSet::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 13601> {
public:
    bool do_it(opf::object* o) override;
};

class NBXSchemaGenOptionSet::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXSchemaGenOptionSet::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 13603> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXSchemaGenOptionSet::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 13604> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::views
