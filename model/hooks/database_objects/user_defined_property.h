#pragma once
// User-defined property definitions (49999): their generation marks follow
// their "Generate" flag.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of User Defined Property (49999).
class NBXUserDefinedProperty {
public:
    NBXUserDefinedProperty() = delete;

    static bool isUserDefinedProperty(std::uint32_t meta_type);
    static bool isUserDefinedProperty(const opf::object* o);

    class ns_post_prop_set;
};

class NBXUserDefinedProperty::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20810> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::database_objects
