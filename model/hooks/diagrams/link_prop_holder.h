#pragma once
// NBXLinkPropHolder: shortcut links to a model object, a file or an
// address, on any object (Shortcut Link children) and on notes, text and
// image shapes. The hooks keep only the property the link type uses, give
// an unnamed link a readable name and keep the holder observing the object
// it links to. Following a link is the program's.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Shortcut Link Prop Holder (205).
class NBXLinkPropHolder {
public:
    NBXLinkPropHolder() = delete;

    class ns_post_prop_get;
    class ns_post_prop_delete;
    class ns_post_prop_set;
    class ns_update;
    class ns_pre_prop_set;
    class ns_pre_prop_delete;

    enum LINK_TYPE : std::int16_t { None = 0, ModelObject = 1, File = 2, URL = 3 };

    static constexpr std::uint32_t link_type = 800;
    static constexpr std::uint32_t link_path = 801;
    static constexpr std::uint32_t link_reference = 802;

    // 160 Text, 161 Image, 204 Shortcut Link and 255 Diagram Note.
    static bool isLinkPropHolder(std::uint32_t type);
    static bool isLinkPropHolder(const opf::object* o);
    static LINK_TYPE linkType(const opf::object* holder);
    static std::string linkPath(const opf::object* holder);
    static opf::object* linkRef(const opf::object* holder);
};

class NBXLinkPropHolder::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19600> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXLinkPropHolder::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 19601> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXLinkPropHolder::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXLinkPropHolder::ns_update final : public domain_hook<opf::update_semantic, 19603> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXLinkPropHolder::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 19606> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXLinkPropHolder::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 19607> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

}  // namespace nbx::diagrams
