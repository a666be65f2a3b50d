// The creation order of user-defined types and of roles: a topological order
// in which, among the objects free to come next, the name ignoring case and
// then the object id decide. An order read from a comparison of two objects
// at a time would not be one: "uses" is transitive, the names are not, and
// a sort needs a comparison that is.

#include <functional>
#include <set>
#include <unordered_map>

#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "nbx/proxy_dependency.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

constexpr std::uint32_t type_datatype = 236;
constexpr std::uint32_t type_extends = 239;
constexpr std::uint32_t role_privilege_role = 1287;

using prerequisites_of = std::function<void(const opf::object*, std::vector<opf::object*>&)>;

std::vector<opf::object*> ordered_by_prerequisites(const std::vector<opf::object*>& given,
                                                   const prerequisites_of& prerequisites) {
    std::vector<opf::object*> objects;
    std::unordered_map<const opf::object*, std::size_t> index;
    for (opf::object* o : given)
        if (o != nullptr && index.try_emplace(o, objects.size()).second) objects.push_back(o);
    std::vector<std::string> names;
    names.reserve(objects.size());
    for (const opf::object* o : objects) names.push_back(opf::object_name(o));
    const auto before = [&](std::size_t a, std::size_t b) {
        const int compared = opf::compare_no_case(names[a], names[b]);
        return compared != 0 ? compared < 0 : objects[a]->id() < objects[b]->id();
    };

    std::vector<std::vector<std::size_t>> dependents(objects.size());
    std::vector<std::size_t> waiting(objects.size(), 0);
    std::vector<opf::object*> first;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        first.clear();
        prerequisites(objects[i], first);
        for (const opf::object* p : first) {
            const auto found = index.find(p);
            if (found == index.end() || found->second == i) continue;
            dependents[found->second].push_back(i);
            ++waiting[i];
        }
    }

    std::set<std::size_t, decltype(before)> ready(before);
    std::set<std::size_t, decltype(before)> remaining(before);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        remaining.insert(i);
        if (waiting[i] == 0) ready.insert(i);
    }
    std::vector<bool> placed(objects.size(), false);
    std::vector<opf::object*> ordered;
    ordered.reserve(objects.size());
    while (!remaining.empty()) {
        // Objects that wait on each other: the first of them by the same rule goes first.
        const std::size_t next = ready.empty() ? *remaining.begin() : *ready.begin();
        ready.erase(next);
        remaining.erase(next);
        placed[next] = true;
        ordered.push_back(objects[next]);
        for (const std::size_t d : dependents[next])
            if (--waiting[d] == 0 && !placed[d]) ready.insert(d);
    }
    return ordered;
}

void add_reference(const opf::object* o, std::uint32_t property, std::vector<opf::object*>& out) {
    opf::object* target = nullptr;
    if (getObjectPropValue(o, property, target) && target != nullptr) out.push_back(target);
}

}  // namespace

// A type comes after its supertype and after the type that is its datatype.
NBXTypeDependency::NBXTypeDependency(const std::vector<opf::object*>& types)
    : orderedTypes_(ordered_by_prerequisites(types, [](const opf::object* type, std::vector<opf::object*>& out) {
          add_reference(type, type_extends, out);
          add_reference(type, type_datatype, out);
      })) {}

// A role comes after the roles it is granted.
NBXRoleDependency::NBXRoleDependency(const std::vector<opf::object*>& roles)
    : orderedRoles_(ordered_by_prerequisites(roles, [](const opf::object* role, std::vector<opf::object*>& out) {
          const std::size_t grants = role->num_children_of_type(meta_type::role_privilege);
          for (std::size_t i = 0; i < grants; ++i)
              add_reference(role->child_at(meta_type::role_privilege, static_cast<std::uint32_t>(i)),
                            role_privilege_role, out);
      })) {}

}  // namespace nbx
