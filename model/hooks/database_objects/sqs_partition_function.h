#pragma once
// SQL Server partition functions: LEFT boundaries unless they say RIGHT, and
// what they need to be complete.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Partition Function (186).
class NBXSQSPartitionFunction {
public:
    NBXSQSPartitionFunction() = delete;

    static bool isSQSPartitionFunction(std::uint32_t type);
    static bool isSQSPartitionFunction(const opf::object* o);
    // False without boundary values or an input parameter type; the reasons
    // go to `message`.
    static bool isComplete(const opf::object* o, std::string* message);

    class ns_post_prop_get;
};

class NBXSQSPartitionFunction::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19420> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
