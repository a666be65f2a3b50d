#include "scheme_filegroups.h"

#include <memory>
#include <string>

#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages::storage {
namespace {

constexpr std::uint32_t filegroupsProperty = 705;

// One change of the scheme in a transaction of its own: committed only when
// the change was made, rolled back by the guard otherwise.
template <typename Change>
bool inTransaction(opf::object* scheme, const char* name, Change change) {
    if (scheme == nullptr || scheme->model() == nullptr) return false;
    opf::transaction_object transaction(scheme->model(), name);
    if (!change(*scheme)) return false;
    return transaction.commit();
}

}  // namespace

std::vector<opf::object*> memberFilegroups(const opf::object* scheme) {
    std::vector<opf::object*> out;
    if (scheme == nullptr) return out;
    const std::shared_ptr<opf::abstract_property> value = scheme->get_property(filegroupsProperty);
    if (value == nullptr) return out;
    const auto* members = dynamic_cast<const opf::vector_property*>(value.get());
    if (members == nullptr) return out;
    for (const opf::abstract_property* element : members->elements())
        if (const auto* reference = dynamic_cast<const opf::reference_property*>(element))
            out.push_back(reference->value());
    return out;
}

bool appendFilegroup(opf::object* scheme, opf::object* filegroup) {
    if (filegroup == nullptr) return false;
    return inTransaction(scheme, "Add Filegroup to Partition Scheme", [filegroup](opf::object& s) {
        return s.append_vecprop_element(filegroupsProperty, opf::reference_property(filegroup));
    });
}

bool removeFilegroupAt(opf::object* scheme, std::size_t position) {
    if (position >= memberFilegroups(scheme).size()) return false;
    return inTransaction(scheme, "Remove Filegroup from Partition Scheme", [position](opf::object& s) {
        return s.delete_vecprop_element(filegroupsProperty, static_cast<std::uint32_t>(position));
    });
}

bool moveFilegroup(opf::object* scheme, std::size_t position, bool up) {
    const std::size_t count = memberFilegroups(scheme).size();
    if (position >= count || (up && position == 0) || (!up && position + 1 >= count)) return false;
    const std::size_t to = up ? position - 1 : position + 1;
    return inTransaction(scheme, up ? "Move Partition Scheme Column Up" : "Move Partition Scheme Column Down",
                         [position, to](opf::object& s) {
                             return s.move_vecprop_element(filegroupsProperty, static_cast<std::uint32_t>(position),
                                                           static_cast<std::uint32_t>(to));
                         });
}

}  // namespace qm::pages::storage
