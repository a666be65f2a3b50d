#pragma once
// Where SQL Server stores an object: the filegroup or partition scheme of
// its data, its large values and its FILESTREAM data ("dataspaces"), which
// of them the object may name, and the model-wide default filegroups it
// shows when it names none.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Hooks of SQS Dataspace User (195).
class NBXSQSDataspaceUser {
public:
    NBXSQSDataspaceUser() = delete;

    // Tables, materialized views, internal and type tables, their templates,
    // indexes, views and their templates.
    static bool isSQSDataspaceUser(std::uint32_t type);
    static bool isSQSDataspaceUser(const opf::object* o);
    // The filegroup or partition scheme in "Dataspace", the model's default
    // filegroup included; null when none.
    static opf::object* dataspace(const opf::object* o);
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    // The text a dataspace shows: the quoted word default when the object
    // names none and uses the default one; `text` otherwise.
    static std::string displayText(const opf::object* o, std::uint32_t property_id, const std::string& text,
                                   const opf::abstract_property* value);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_validate;
    class ns_post_prop_get_as_string_semantic;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get;
};

class NBXSQSDataspaceUser::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19520> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXSQSDataspaceUser::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 19521> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXSQSDataspaceUser::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 19522> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXSQSDataspaceUser::ns_validate final : public domain_hook<opf::validate_semantic, 19523> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXSQSDataspaceUser::ns_post_prop_get_as_string_semantic final
    : public domain_hook<opf::post_prop_get_as_string_semantic, 19524> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
    // An unset placement that uses the default shows so.
    bool shows_missing_value(std::uint32_t property_id) const override;
};

class NBXSQSDataspaceUser::ns_post_prop_set_not_inheritable final : public mark_rules_hook<19524> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXSQSDataspaceUser::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19525> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
