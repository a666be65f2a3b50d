#pragma once
// The hook classes of NBXDisplayedType. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Displayed Child Type (260).
class NBXDisplayedType {
public:
    NBXDisplayedType() = delete;

    class ns_obj_create;
    class ns_validate;
    class ns_post_prop_get;
};

class NBXDisplayedType::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20240> {
public:
    bool do_it(opf::object* o) override;
};

class NBXDisplayedType::ns_validate final : public domain_hook<opf::validate_semantic, 20241> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXDisplayedType::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20242> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::diagrams
