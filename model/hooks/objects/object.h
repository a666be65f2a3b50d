#pragma once
// The hook classes of NBXObject. Their bodies come with the object services;
// until then they do nothing.

#include <string>

#include "hooks/domain_hook.h"

namespace nbx::objects {

// Hooks of Generic Object (3), View (14), Materialized View (75), Select (41), Table Or View Relation (113), Table (6),
// Base Constraint (163) and Index (11).
class NBXObject {
public:
    NBXObject() = delete;

    class ns_obj_pre_delete;
    class ns_post_prop_get;
    class ns_pre_prop_delete;
    class ns_post_add_child;
    class ns_pre_remove_child;
    class ns_post_prop_set;
    class ns_post_replace_inherits_from;
    class ns_post_add_inherits_from;
    class ns_post_cancel_inherits_from;
    class ns_physorder_pre_prop_set;
    class ns_physorder_post_prop_set;
    class ns_physorder_post_prop_get;
    class generate_name_prop_get;
};

class NBXObject::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 12801> {
public:
    bool do_it(opf::object* o) override;
};

class NBXObject::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 12802> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXObject::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 12803> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXObject::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 12804> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXObject::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 12805> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXObject::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 12806> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXObject::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 12807> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXObject::ns_post_add_inherits_from final : public domain_hook<opf::post_add_inherits_from_semantic, 12808> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXObject::ns_post_cancel_inherits_from final
    : public domain_hook<opf::post_cancel_inherits_from_semantic, 12810> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXObject::ns_physorder_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 12811> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXObject::ns_physorder_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 12812> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXObject::ns_physorder_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 12813> {
public:
    // The type of the children whose order the property "Column Physical
    // Order" (34) lists.
    explicit ns_physorder_post_prop_get(std::uint32_t child_type) : child_type_(child_type) {}
    std::uint32_t child_type() const { return child_type_; }
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;

private:
    std::uint32_t child_type_;
};

class NBXObject::generate_name_prop_get final : public domain_hook<opf::post_prop_get_semantic, 12814> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

// "Generate Name" of a constraint that holds none and inherits none follows
// its name (generate_name_prop_get). For a check, whose scripts write it
// with its name or without by what it reads, a change of what it reads is a
// change of the check as the database has it: undo, the saved history and
// an alter script's summary are told of each one as of a value set.
namespace generated_names {
// Whether the check's "Generate Name" follows its name.
bool followsName(const opf::object* o);
// What it reads while the constraint is named `name`.
bool readsFor(opf::object* o, const std::string& name);
// A rename from `old_name`: reports the change of what it reads, when there is one.
bool renamed(opf::object* o, const std::string& old_name);
// The constraint is being deleted: the record of the deletion keeps what it
// read, as the deletion of a value of its own would.
bool leaving(opf::object* o);
}  // namespace generated_names

}  // namespace nbx::objects
