#pragma once
// The display entries of a perspective: NBXDisplayedItem (any entry),
// NBXDisplayedType (Displayed Child Type, 260: the objects of one type shown
// at its place) with its hooks: a new entry shows the objects' names, its
// name is its type's display name, and the settings a figure reads without
// a value of its own.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Any display entry: Displayed Property (259), Displayed Child Type (260)
// or Displayed Option (263).
class NBXDisplayedItem {
public:
    NBXDisplayedItem() = delete;

    static bool isDisplayedItem(const opf::object* o);
    // The object itself or its nearest owner that is a diagram; null when none.
    static opf::object* modelView(const opf::object* o);
    // The entry's key (the type, property or option it shows) has a value.
    static bool hasType(const opf::object* entry);
    // Its displayed type is owned by a perspective or perspective template.
    static bool isTopLevel(const opf::object* entry);
};

// Hooks of Displayed Child Type (260).
class NBXDisplayedType {
public:
    NBXDisplayedType() = delete;

    class ns_obj_create;
    class ns_validate;
    class ns_post_prop_get;

    static constexpr std::uint32_t object_type_key = 1114;
    static constexpr std::uint32_t display = 1154;

    static bool isDisplayedType(const opf::object* o);
    static std::uint32_t objType(const opf::object* entry);
    [[nodiscard]] static bool setObjType(opf::object* entry, std::uint32_t object_type);
    // "Display", true unless set otherwise.
    static bool displayType(const opf::object* entry);
    // Owned by a perspective or a perspective template.
    static bool isTopLevel(const opf::object* entry);
    // The first child entry of the option kind or the property; null when none.
    static opf::object* displayedOption(const opf::object* entry, std::uint32_t option_kind);
    static opf::object* displayedProp(const opf::object* entry, std::uint32_t property_id);
};

class NBXDisplayedType::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20240> {
public:
    bool do_it(opf::object* o) override;
};

class NBXDisplayedType::ns_validate final : public domain_hook<opf::validate_semantic, 20241> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXDisplayedType::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20242> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::diagrams
