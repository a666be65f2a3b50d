#pragma once
// NBXDisplayedProp: a Displayed Property entry (259), one property shown for
// the objects of its Displayed Child Type: its hooks (a derived name and
// label, the settings it reads without a value of its own, the look of a
// script or a top-level text), and how it follows a change of database.

#include <cstdint>

#include "hooks/domain_hook.h"
#include "opf/meta_filter.h"

namespace nbx::diagrams {

// Hooks of Displayed Property (259).
class NBXDisplayedProp {
public:
    NBXDisplayedProp() = delete;

    class ns_obj_create;
    class ns_post_prop_get;
    class ns_post_prop_set;

    static constexpr std::uint32_t property_key = 1115;
    static constexpr std::uint32_t min_width = 1116;
    static constexpr std::uint32_t display_as_checkbox = 1147;
    static constexpr std::uint32_t wrap_text = 1179;
    static constexpr std::uint32_t label = 1183;
    static constexpr std::uint32_t display_label = 1184;
    static constexpr std::uint32_t display_icon = 1152;

    static bool isDisplayedProp(const opf::object* o);
    static std::uint32_t propType(const opf::object* entry);
    [[nodiscard]] static bool setPropType(opf::object* entry, std::uint32_t property_id);
    // The object type of the nearest Displayed Child Type above the entry; 0
    // when there is none.
    static std::uint32_t objType(const opf::object* entry);
    // Its owner is a top-level Displayed Child Type.
    static bool isTopLevel(const opf::object* entry);
    // Texts the program shows on several lines.
    static bool isLongTextProp(std::uint32_t property_id);
    // The label the entry reads without one of its own, for a database kind.
    static std::string computedLabel(const opf::object* entry, std::uint32_t database_kind);
    // Follows a change of database: relabels, turns a comment into a
    // definition and back, "NN" into "Req" and back, and goes when the new
    // database lacks the property. False when a step is refused.
    [[nodiscard]] static bool onDatabaseChanged(opf::object* entry, std::uint32_t new_kind, std::uint32_t old_kind,
                                                const opf::meta_filter* new_filter);
};

class NBXDisplayedProp::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20260> {
public:
    bool do_it(opf::object* o) override;
};

class NBXDisplayedProp::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20261> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXDisplayedProp::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20262> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::diagrams
