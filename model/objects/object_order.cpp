// Moving an object among its siblings, the object to select after a
// deletion, the standard sorters, and two list comparisons of the compare
// rules.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_property_ids.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/sibling_order.h"
#include "opf/sorters.h"
#include "opf/string_utils.h"

namespace nbx {

namespace type = meta_type;

namespace {

constexpr std::uint32_t attached_objects = 75;  // "Attached Objects" of an Attached Type
constexpr std::uint32_t object_order_attached_object_type = 1117;

std::vector<opf::object*> subsetObjectsOfType(const opf::object* subset, std::uint32_t object_type) {
    std::vector<opf::object*> out;
    std::vector<opf::object*> attached;
    opf::children_by_type(subset, attached, type::attached_type);
    for (const opf::object* entry : attached) {
        if (static_cast<std::uint32_t>(NBXObject::longProp(entry, object_order_attached_object_type)) == object_type) {
            getObjectVectorPropValue(entry, attached_objects, out);
            break;
        }
    }
    return out;
}

}  // namespace

bool NBXObject::moveObjectOrderInDirection(opf::object* o, int direction) {
    if (o == nullptr || o->owner() == nullptr || (direction != 1 && direction != -1)) return false;
    opf::object* owner = o->owner();
    const std::int64_t count = static_cast<std::int64_t>(owner->num_children_of_type(o->type()));
    std::int64_t target = owner->child_position(o) + direction;
    // Hidden siblings are stepped over: the object lands next to the
    // neighbour the user sees.
    while (target >= 0 && target < count) {
        const opf::object* sibling = owner->child_at(o->type(), static_cast<std::uint32_t>(target));
        if (sibling == nullptr || displayed(sibling)) break;
        target += direction;
    }
    if (target < 0 || target >= count) return false;
    return owner->set_child_order(o, static_cast<std::uint32_t>(target));
}

namespace {

// The objects nextSelection chooses among, and where the object stands
// among them (candidates.size() when it is not one of them).
struct SelectionCandidates {
    std::vector<opf::object*> objects;
    std::size_t mine = 0;
};

SelectionCandidates selectionCandidates(const opf::object* o, const opf::object* model_subset) {
    SelectionCandidates found;
    if (model_subset != nullptr) {
        found.objects = subsetObjectsOfType(model_subset, o->type());
    } else {
        opf::children_by_type(o->owner(), found.objects, o->type());
    }
    found.mine = static_cast<std::size_t>(std::find(found.objects.begin(), found.objects.end(), o) -
                                          found.objects.begin());
    return found;
}

// The candidates' stable order by the sorter (equal ones keep their order):
// whether candidate a (at index ia) stands before candidate b (at ib). The
// neighbours are found in one pass by it; ordering them all would cost more
// than linear in the owner's children for every look-up.
bool standsBefore(const opf::sorter& sorter, const opf::object* a, std::size_t ia, const opf::object* b,
                  std::size_t ib) {
    if (sorter.do_it(a, b)) return true;
    if (sorter.do_it(b, a)) return false;
    return ia < ib;
}

}  // namespace

opf::object* NBXObject::nextSelection(const opf::object* o, const opf::object* model_subset, const opf::sorter& sorter,
                                      bool previous) {
    if (o == nullptr || o->owner() == nullptr) return nullptr;
    const SelectionCandidates candidates = selectionCandidates(o, model_subset);
    const std::size_t mine = candidates.mine;
    if (mine == candidates.objects.size()) return nullptr;
    opf::object* best = nullptr;
    std::size_t bestAt = 0;
    for (std::size_t at = 0; at < candidates.objects.size(); ++at) {
        if (at == mine) continue;
        opf::object* c = candidates.objects[at];
        const bool onItsSide = previous ? standsBefore(sorter, c, at, o, mine) : standsBefore(sorter, o, mine, c, at);
        if (!onItsSide) continue;
        // The nearest: the last of those before it, the first of those after it.
        if (best == nullptr ||
            (previous ? standsBefore(sorter, best, bestAt, c, at) : standsBefore(sorter, c, at, best, bestAt))) {
            best = c;
            bestAt = at;
        }
    }
    return best;
}

bool NBXObject::hasNextSelection(const opf::object* o, const opf::object* model_subset, const opf::sorter& sorter,
                                 bool previous) {
    if (o == nullptr || o->owner() == nullptr) return false;
    const bool by_name = dynamic_cast<const opf::obj_sort_name_no_case*>(&sorter) != nullptr;
    if (by_name && model_subset == nullptr) {
        // Asked after every change, of thousands of tables: the owner keeps
        // its children's names in order.
        const opf::named_sibling answer = opf::sibling_by_name(o, previous);
        if (answer != opf::named_sibling::unknown) return answer == opf::named_sibling::present;
    }
    const SelectionCandidates candidates = selectionCandidates(o, model_subset);
    const std::size_t mine = candidates.mine;
    if (mine == candidates.objects.size()) return false;
    if (by_name) {
        // By name, the object's read once: the sorter would first copy every
        // sibling's name into its cache.
        const std::string name = opf::fast_unsafe_object_name(o);
        for (std::size_t at = 0; at < candidates.objects.size(); ++at) {
            if (at == mine) continue;
            const std::string& other = opf::fast_unsafe_object_name(candidates.objects[at]);
            const int order = opf::compare_no_case(other, name);
            const bool before = order < 0 || (order == 0 && at < mine);
            if (before == previous) return true;
        }
        return false;
    }
    for (std::size_t at = 0; at < candidates.objects.size(); ++at) {
        if (at == mine) continue;
        const opf::object* c = candidates.objects[at];
        if (previous ? standsBefore(sorter, c, at, o, mine) : standsBefore(sorter, o, mine, c, at)) return true;
    }
    return false;
}

const opf::sorter& NBXObject::objectSorter(std::uint32_t object_type) {
    static const opf::obj_sort_order by_order;
    static const opf::obj_sort_name_no_case by_name;
    if (object_type == type::index_member || object_type == type::select || object_type == type::param) {
        return by_order;
    }
    // Names change between calls; a stale key would misplace a renamed object.
    by_name.clear();
    return by_name;
}

bool NBXObject::canSortByGenerationOrder(std::uint32_t object_type) {
    return object_type != type::table && object_type != type::view;
}

bool NBXObject::samePositionsForSameElements(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Sorted copies make each membership test logarithmic.
    std::vector<std::string> sorted_a(a);
    std::vector<std::string> sorted_b(b);
    std::sort(sorted_a.begin(), sorted_a.end());
    std::sort(sorted_b.begin(), sorted_b.end());
    std::vector<const std::string*> common_a;
    std::vector<const std::string*> common_b;
    for (const std::string& s : a) {
        if (std::binary_search(sorted_b.begin(), sorted_b.end(), s)) common_a.push_back(&s);
    }
    for (const std::string& s : b) {
        if (std::binary_search(sorted_a.begin(), sorted_a.end(), s)) common_b.push_back(&s);
    }
    if (common_a.size() != common_b.size()) return false;
    for (std::size_t i = 0; i < common_a.size(); ++i) {
        if (*common_a[i] != *common_b[i]) return false;
    }
    return true;
}

void NBXObject::propertyAsStringVector(const opf::vector_property* property, std::vector<std::string>& out,
                                       bool keep_case) {
    if (property == nullptr) return;
    for (const opf::abstract_property* element : property->elements()) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(element);
        std::string name = reference != nullptr ? opf::object_name(reference->value()) : std::string();
        if (!keep_case) opf::lower_case(name);
        out.push_back(std::move(name));
    }
}

}  // namespace nbx
