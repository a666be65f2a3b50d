#pragma once
// The hook classes of NBXTranslatePropertyAsString. Their bodies come with the object services;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::objects {

// The hook of Generic Object (3).
class NBXTranslatePropertyAsString final : public domain_hook<opf::post_prop_get_as_string_semantic, 14501> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
};

}  // namespace nbx::objects
