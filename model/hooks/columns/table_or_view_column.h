#pragma once
// The hook classes of NBXTableOrViewColumn. Their bodies come with the column semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Column Or View Column (109).
class NBXTableOrViewColumn {
public:
    NBXTableOrViewColumn() = delete;

    class ns_post_prop_get_semantic;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_update;
    class ns_validate;
    class ns_pre_prop_set;
};

class NBXTableOrViewColumn::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 15501> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXTableOrViewColumn::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 15502> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableOrViewColumn::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 15503> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTableOrViewColumn::ns_update final : public domain_hook<opf::update_semantic, 15504> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTableOrViewColumn::ns_validate final : public domain_hook<opf::validate_semantic, 15505> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTableOrViewColumn::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 15506> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

}  // namespace nbx::columns
