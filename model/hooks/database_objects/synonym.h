#pragma once
// The hook classes of NBXSynonym. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Synonym (8) and Alias (249).
class NBXSynonym {
public:
    NBXSynonym() = delete;

    class ns_obj_create;
    class ns_pre_prop_set;
    class ns_post_prop_get_as_string_semantic;
};

class NBXSynonym::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 18801> {
public:
    bool do_it(opf::object* o) override;
};

class NBXSynonym::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 18802> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXSynonym::ns_post_prop_get_as_string_semantic final
    : public domain_hook<opf::post_prop_get_as_string_semantic, 18803> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
};

}  // namespace nbx::database_objects
