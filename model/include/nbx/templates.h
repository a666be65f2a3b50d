#pragma once
// Whether an object is a template or belongs to one: what a caller outside
// the domain library asks of the template rules.

namespace opf {
class object;
}

namespace nbx::columns {

// The type test of templates open to every caller (the rest of NBXDomain is the library's own).
class NBXDomainTypes {
public:
    NBXDomainTypes() = delete;

    // The object or one of its owners is a template.
    static bool isDomainOrOwnedByDomain(const opf::object* o);
};

}  // namespace nbx::columns
