#pragma once
// Objects that carry a MySQL storage engine (Engine User 177): the engine an
// object without one of its own shows.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Engine User (177).
class NBXMySQLEngineUser {
public:
    NBXMySQLEngineUser() = delete;

    enum ENGINE_TYPE : std::int32_t {
        MyISAM = 0,
        MEMORY = 1,
        InnoDB = 2,
        Merge = 3,
        BerkeleyDB = 4,
        Blackhole = 5,
        Example = 6,
        Archive = 7,
        Federated = 8,
        NDB = 9,
        NDBCLUSTER = 10,
        CSV = 11,
        FALCON = 12,
        PERFORMANCE_SCHEMA = 13,
    };

    // The effective Engine (597); MyISAM (0) when there is none.
    static ENGINE_TYPE engine(const opf::object* o);
    [[nodiscard]] static bool setEngine(opf::object* o, ENGINE_TYPE engine);

    class ns_post_prop_get;
};

class NBXMySQLEngineUser::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19300> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
