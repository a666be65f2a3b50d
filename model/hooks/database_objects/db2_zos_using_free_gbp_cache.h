#pragma once
// The USING / FREEPAGE / GBPCACHE clause of DB2 for z/OS that tablespaces,
// indexes and partitions share: which of its options the USING kind allows,
// and the values the options show when unset.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Hooks of DB2_ZOS_USINGFREEGBPCACHE (239).
class NBXDB2zOSUsingFreeGBPCache {
public:
    NBXDB2zOSUsingFreeGBPCache() = delete;

    enum DB2_ZOS_USING : std::int16_t { UsingNone = 0, VCAT = 1, STOGROUP = 2 };

    // "Using"; UsingNone when unset.
    static DB2_ZOS_USING db2ZOSUsing(const opf::object* o);
    // "Catalog" only with VCAT; "Storage Group", "PRIQTY", "SECQTY" and
    // "Erase" only with STOGROUP. The index, partition and tablespace rules
    // ask it too.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get;
};

class NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20000> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXDB2zOSUsingFreeGBPCache::ns_post_prop_delete final
    : public domain_hook<opf::post_prop_delete_semantic, 20001> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXDB2zOSUsingFreeGBPCache::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 20002> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXDB2zOSUsingFreeGBPCache::ns_post_prop_set_not_inheritable final : public mark_rules_hook<20003> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXDB2zOSUsingFreeGBPCache::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20005> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
