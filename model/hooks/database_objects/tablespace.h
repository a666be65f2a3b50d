#pragma once
// Tablespace objects on top of the template rules: a bigfile tablespace
// keeps one datafile, the completeness sentences, and the DB2 for z/OS
// partitioned tablespace that holds one table, follows it and keeps its
// partitions' range values in step with the table's partitioning key.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Tablespace (37).
class NBXTablespace {
public:
    NBXTablespace() = delete;

    static bool isTablespace(const opf::object* o);
    // The template rule, and "Table" only on a partitioned tablespace that
    // is not a system temporary one.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    static bool isComplete(const opf::object* o, std::string* message);
    // A bigfile tablespace keeps its first datafile only; always true.
    static bool keepSingleDatafile(opf::object* o);

    // The rules of the tablespace's own rule table.
    // A tablespace with a number of partitions holds one table (the one last
    // given it, when it still exists); one without drops its table.
    [[nodiscard]] static bool checkIfExclusive(opf::object* o);
    // Its partitions follow its number of partitions.
    [[nodiscard]] static bool numPartitionsChanged(opf::object* o);
    // Its partitions follow its table: none without one, else one range value
    // per key column of the table.
    [[nodiscard]] static bool followExclusiveTable(opf::object* o);

    class ns_post_prop_set;
    class ns_update;
    class ns_validate;
    class ns_pre_prop_set;
    class ns_pre_prop_delete;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
};

class NBXTablespace::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 16701> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTablespace::ns_update final : public domain_hook<opf::update_semantic, 16702> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTablespace::ns_validate final : public domain_hook<opf::validate_semantic, 16703> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTablespace::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 16704> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXTablespace::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 16705> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXTablespace::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 16706> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTablespace::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 16707> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTablespace::ns_post_prop_set_not_inheritable final : public mark_rules_hook<16708> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
