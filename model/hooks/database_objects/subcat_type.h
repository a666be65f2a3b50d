#pragma once
// The hook classes of NBXSubcatType. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Category (326).
class NBXSubcatType {
public:
    NBXSubcatType() = delete;

    class ns_obj_create;
    class ns_post_prop_get;
    class ns_post_prop_delete_vecprop;
};

class NBXSubcatType::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20530> {
public:
    bool do_it(opf::object* o) override;
};

class NBXSubcatType::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20531> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXSubcatType::ns_post_prop_delete_vecprop final
    : public domain_hook<opf::post_prop_delete_vecprop_semantic, 20532> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, const opf::shared_value& old_element,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
