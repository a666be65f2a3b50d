#pragma once
// NBXDisplayedOption: a Displayed Option entry (263), a key marker shown
// beside the objects of its Displayed Child Type; its name is its option's text.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Displayed Option (263).
class NBXDisplayedOption {
public:
    NBXDisplayedOption() = delete;

    class ns_post_prop_get;

    static constexpr std::uint32_t option_key = 1177;
    enum DIAG_DISP_OPTN_TYPE : std::int32_t { None = 0, KeyIcon = 1, KeyDesignator = 2, BarkerPK = 3 };

    static bool isDiagramDisplayedOption(const opf::object* o);
    static std::int32_t type(const opf::object* entry);
    [[nodiscard]] static bool setType(opf::object* entry, std::int32_t kind);
    // "None", "Key Icon", "Key Designator", "Barker PK"; "<unknown>" otherwise.
    static std::string optionName(std::int32_t kind);
};

class NBXDisplayedOption::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20300> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::diagrams
