#pragma once
// NBXTableDrawable: a table symbol on a diagram that contains other
// drawables keeps them drawn above itself, and a drawable that leaves it
// loses its offset relative to it.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Table Graphics (127).
class NBXTableDrawable {
public:
    NBXTableDrawable() = delete;

    static constexpr std::uint32_t contained_drawables = 1263;
    static constexpr std::uint32_t drawable_offset = 1264;

    // 127 Table Graphics, 131 View Graphics, 135 MView Graphics, 266 Object
    // Graphics.
    static bool isTableDrawable(std::uint32_t type);

    class ns_post_prop_insert_vecprop;
    class ns_post_prop_delete_vecprop;
    class ns_pre_prop_delete;
};

class NBXTableDrawable::ns_post_prop_insert_vecprop final
    : public domain_hook<opf::post_prop_insert_vecprop_semantic, 20630> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t position,
               opf::object* originator) override;
};

class NBXTableDrawable::ns_post_prop_delete_vecprop final
    : public domain_hook<opf::post_prop_delete_vecprop_semantic, 20631> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, const opf::shared_value& old_element,
               opf::object* originator) override;
};

class NBXTableDrawable::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 20632> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

}  // namespace nbx::tables
