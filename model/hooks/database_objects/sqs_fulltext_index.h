#pragma once
// SQL Server full-text indexes: change tracking and the population it
// allows, their default name, and what they need to be complete.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Full Text Index (194).
class NBXSQSFulltextIndex {
public:
    NBXSQSFulltextIndex() = delete;

    enum CHANGE_TRACKING : std::int16_t { MANUAL = 1, AUTO = 2, OFF = 3 };

    static bool isSQSFulltextIndex(std::uint32_t type);
    static bool isSQSFulltextIndex(const opf::object* o);
    // "Change Tracking" (AUTO when unset); 0 only when nothing can be read.
    static CHANGE_TRACKING changeTracking(const opf::object* o);
    // "No Population" only while change tracking is OFF.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    // False without index members or a key index; the reasons go to `message`.
    static bool isComplete(const opf::object* o, std::string* message);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_validate;
    class ns_post_prop_get;
    class ns_obj_create;
};

class NBXSQSFulltextIndex::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19480> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXSQSFulltextIndex::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 19481> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXSQSFulltextIndex::ns_validate final : public domain_hook<opf::validate_semantic, 19482> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXSQSFulltextIndex::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19483> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXSQSFulltextIndex::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 19484> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::database_objects
