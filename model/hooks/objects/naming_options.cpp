#include "hooks/objects/naming_options.h"

namespace nbx::objects {

// Not built yet: does nothing.
bool NBXNamingOptions::NSInitialName::do_it(opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXNamingOptions::NSPreNameOption::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                              opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXNamingOptions::NSPostNameOption::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                               const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXNamingOptions::NSPostNameDeleteOption::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                     opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXNamingOptions::NSPostNameSetNotInheritableOption::do_it(opf::object*, std::uint32_t, const opf::shared_value&,
                                                                bool, opf::object*) {
    return true;
}

}  // namespace nbx::objects
