#include "hooks/objects/translate_property_as_string.h"

namespace nbx::objects {

// Not built yet: does nothing.
bool NBXTranslatePropertyAsString::do_it(opf::object*, std::uint32_t, std::string&, opf::shared_value&) { return true; }

}  // namespace nbx::objects
