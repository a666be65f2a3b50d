#pragma once
// The hook classes of NBXTablespaceDomain. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Tablespace Template (26).
class NBXTablespaceDomain {
public:
    NBXTablespaceDomain() = delete;

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_get;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_validate;
    class ns_pre_prop_set;
};

class NBXTablespaceDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 16801> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTablespaceDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 16802> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTablespaceDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 16803> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXTablespaceDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 16804> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTablespaceDomain::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 16805> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXTablespaceDomain::ns_validate final : public domain_hook<opf::validate_semantic, 16806> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTablespaceDomain::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 16807> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
