// The order rules of the data-modelling compare.

#include "edit_services/compare_order_rules.h"

#include "opf/object.h"
#include "opf/property.h"

namespace nbx::compare_rules {
namespace {

constexpr std::uint32_t generation_order = 1220;

}  // namespace

bool NBXDrawableSorterPredicate::do_it(const opf::object* a, const opf::object* b) const {
    if (a->type() != b->type()) return a->type() < b->type();
    return byName_.do_it(a, b);
}

void NBXCompareGetChildrenInPhysicalLeafOrder::do_it(opf::object* owner, std::uint32_t, std::vector<opf::object*>& out,
                                                     const opf::sorter&) {
    if (owner == nullptr) return;
    const opf::value_ref value = owner->read_property(generation_order);
    const opf::vector_property* list = value.as_vector();
    if (list == nullptr) return;
    for (const opf::abstract_property* element : list->elements())
        if (const auto* ref = dynamic_cast<const opf::reference_property*>(element); ref != nullptr && ref->value())
            out.push_back(ref->value());
}

}  // namespace nbx::compare_rules
