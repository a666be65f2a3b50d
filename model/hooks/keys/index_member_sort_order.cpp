// The sort order of an index member, as the column queries ask it.

#include "hooks/keys/index_member.h"
#include "nbx/object.h"

namespace nbx::keys {
namespace {

constexpr std::uint32_t sort_order = 1003;

}  // namespace

bool NBXIndexMember::ascending(const opf::object* member) { return NBXObject::shortProp(member, sort_order, 0) == 0; }

bool NBXIndexMember::descending(const opf::object* member) { return NBXObject::shortProp(member, sort_order, 0) == 1; }

}  // namespace nbx::keys
