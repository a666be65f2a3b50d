#pragma once
// NBXTableOrViewGraphic: the drawn table, view or materialized view. Its
// picture and its drawn dimensions, when it holds none, come from the host:
// the picture writer and the graphic-dimensions callback the program
// installs.

#include <cstdint>
#include <functional>
#include <string>

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Table Or View Graphics (139).
class NBXTableOrViewGraphic {
public:
    NBXTableOrViewGraphic() = delete;

    // The drawn dimensions of a drawable as text; empty when unknown.
    using GraphicDimensionsCallback = std::function<std::string(opf::object* drawable)>;

    // 127 Table Graphics, 131 View Graphics, 135 MView Graphics and 266
    // Object Graphics.
    static bool isTableOrViewGraphic(const opf::object* o);
    // Installs (an empty function removes) the host's dimensions callback.
    static void setGraphicDimensionsCallback(GraphicDimensionsCallback callback);

    class ns_post_prop_get;
};

class NBXTableOrViewGraphic::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19100> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::tables
