#pragma once
// What every database object shows when a property is read: script texts
// from the model's database scripts, evaluated templates, comments cut to
// the database's limit and escaped for SQL, the Generate flag, and readable
// size texts.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Generic Physical Object (58), Model (1), Member (66), Valid Values List (44), Tablespace Template (26),
// Logfile Group (175), Common Oracle Storage (81), Datafile (95), Storage (199), Container (225), PGSQL Sequence
// Template (233), Index Member (25) and Diagram Note (255).
class NBXGenericPhysicalObject {
public:
    NBXGenericPhysicalObject() = delete;

    class ns_post_prop_get;
    class ns_post_prop_get_modified_prop_as_string;
};

class NBXGenericPhysicalObject::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 11301> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool only_shapes(std::uint32_t property_id) const override;
};

class NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string final
    : public domain_hook<opf::post_prop_get_as_string_semantic, 11302> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
};

}  // namespace nbx::database_objects
