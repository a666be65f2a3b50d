#pragma once
// The hook classes of NBXModelSource. Their bodies come with model operations;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::models {

// Hooks of Model Source (320).
class NBXModelSource {
public:
    NBXModelSource() = delete;

    class ns_post_prop_set;
    class ns_obj_create;
    class ns_pre_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_get;
};

class NBXModelSource::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20470> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXModelSource::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20471> {
public:
    bool do_it(opf::object* o) override;
};

class NBXModelSource::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 20472> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXModelSource::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20473> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXModelSource::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20474> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::models
