#include "engine/name_order.h"

#include <algorithm>
#include <string>

#include "opf/object_names.h"
#include "opf/string_utils.h"

namespace opf {

void sort_by_name_no_case(std::vector<object*>& objects) {
    struct named {
        std::string folded;
        object* o;
    };
    std::vector<named> names;
    names.reserve(objects.size());
    for (object* o : objects) {
        // The name is taken the way the sorter takes it, also while the
        // compare's name cache is on.
        std::string folded = fast_unsafe_object_name(o);
        for (char& c : folded) c = ascii::to_lower(c);
        names.push_back(named{std::move(folded), o});
    }
    // Sorting pointers moves no text.
    std::vector<const named*> order;
    order.reserve(names.size());
    for (const named& n : names) order.push_back(&n);
    std::stable_sort(order.begin(), order.end(), [](const named* a, const named* b) { return a->folded < b->folded; });
    for (std::size_t i = 0; i < order.size(); ++i) objects[i] = order[i]->o;
}

}  // namespace opf
