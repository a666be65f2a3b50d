#pragma once
// The hook classes of NBXDefaultDomain. Their bodies come with the column semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Default Template (73).
class NBXDefaultDomain {
public:
    NBXDefaultDomain() = delete;

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_pre_prop_set;
    class ns_post_prop_get_semantic;
    class ns_obj_pre_delete;
};

class NBXDefaultDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19540> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXDefaultDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 19541> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXDefaultDomain::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 19542> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXDefaultDomain::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 19543> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXDefaultDomain::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 19544> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXDefaultDomain::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 19545> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::columns
