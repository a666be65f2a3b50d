#pragma once
// SQL Server full-text catalogs: one of them the model's default, and the
// model's default filegroup shown when a catalog names none.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Full Text Catalog (191).
class NBXSQSFulltextCatalog {
public:
    NBXSQSFulltextCatalog() = delete;

    static bool isFulltextCatalog(std::uint32_t type);
    static bool isFulltextCatalog(const opf::object* o);

    class ns_post_prop_set;
    class ns_post_prop_get;
};

class NBXSQSFulltextCatalog::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19460> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXSQSFulltextCatalog::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19461> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
