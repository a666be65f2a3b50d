// Copies of a model subset for one value of a property, and bringing the
// lists of an older model's subsets up to date.

#include <memory>
#include <vector>

#include "filters/reference_lists.h"
#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/filter_copy.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t model_subset_copies_object_type = 1117;
constexpr std::uint32_t model_subset_copies_candidate_objects = 1173;
constexpr std::uint32_t model_subset_copies_content_is_defined_by_filter = 1167;
constexpr std::uint32_t model_subset_copies_built_in = 471;
constexpr std::uint32_t model_subset_copies_property_type = 1162;

}  // namespace

opf::object* NBXModelSubset::copyWithPropValue(const opf::object* subset, std::uint32_t type,
                                               const opf::abstract_property& value) {
    if (subset == nullptr || subset->owner() == nullptr) return nullptr;
    opf::framework& fw = opf::framework::instance();
    opf::object* copy = fw.create_object(meta_type::model_subset, subset->owner());
    if (copy == nullptr) return nullptr;
    // A step refused leaves no half-made subset behind.
    const auto refused = [&fw, copy]() -> opf::object* {
        if (!fw.delete_object(copy)) {
            // The caller's transaction, taken back, removes it.
        }
        return nullptr;
    };
    std::vector<opf::object*> lists;
    attachedTypes(subset, lists);
    for (const opf::object* list : lists) {
        opf::object* made = fw.create_object(meta_type::attached_type, copy);
        if (made == nullptr) return refused();
        const std::shared_ptr<opf::abstract_property> listed = list->get_property(model_subset_copies_object_type);
        if (listed != nullptr && !made->set_property(model_subset_copies_object_type, *listed)) return refused();
        const auto* listed_type = dynamic_cast<const opf::int_property*>(listed.get());
        const bool of_type = listed_type != nullptr && static_cast<std::uint32_t>(listed_type->value()) == type;
        copyFirstFilter(list, made, of_type ? &value : nullptr);
        if (const std::shared_ptr<opf::abstract_property> by_filter =
                list->get_property(model_subset_copies_content_is_defined_by_filter))
            (void)made->set_property(model_subset_copies_content_is_defined_by_filter,
                                     *by_filter);  // the copy is the caller's to finish
    }
    return copy;
}

void NBXAttachedType::initializeCandidates(opf::object* w) {
    if (w == nullptr || w->model() == nullptr) return;
    opf::object* root = w->model()->as_object();
    // An older model's list may miss its filter, its watch and its
    // candidates; each step that is refused leaves the list as it reads.
    if (opf::object* all = opf::framework::instance().create_object(meta_type::filter, w)) {
        (void)all->set_property(model_subset_copies_built_in, opf::bool_property(true));
        (void)all->set_property(model_subset_copies_property_type, opf::int_property(0));
    }
    if (!root->is_attached(w)) (void)root->add_observer(w);
    const auto listed = static_cast<std::uint32_t>(opf::value_of<std::int32_t>(*w, model_subset_copies_object_type, 0));
    const std::size_t count = root->num_children_of_type(listed);
    for (std::uint32_t i = 0; i < count; ++i) {
        opf::object* candidate = root->child_at(listed, i);
        if (opf::value_of<bool>(*candidate, model_subset_copies_built_in, false) ||
            filters::isReferencedBy(w, model_subset_copies_candidate_objects, candidate))
            continue;
        (void)filters::appendReference(w, model_subset_copies_candidate_objects, candidate);
    }
}

}  // namespace nbx::diagrams
