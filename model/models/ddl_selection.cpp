// What a forward DDL script covers: the walk from the model root through the
// child types the database kind has, the filters of a subset, schemas and
// tablespaces, and the option set's create and drop options.
//
// A model of thousands of tables is walked once: each object's children of a
// type are read from the owner's group of that type, and what depends only
// on the child type (the meta filter's verdict, the option set's options) is
// asked once per type and kept.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "dbf/context.h"
#include "nbx/database.h"
#include "nbx/ddl_generation.h"
#include "nbx/filters_sorters.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/schema_gen_options.h"
#include "opf/filters.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/sorters.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

// The context's objects, to be filled. The interface hands the set out
// read-only to the generator; the context owns it as a plain member and the
// selection is its one writer.
std::set<const opf::object*>& ddlSelectionObjectsOf(dbf::sg_context& context) {
    return const_cast<std::set<const opf::object*>&>(context.objects());
}

class ddl_selection_walk {
public:
    ddl_selection_walk(const opf::filter* filter, const opf::meta_filter& metaFilter, dbf::sg_context& context)
        : filter_(filter), metaFilter_(metaFilter), optionSet_(context.option_set()) {}

    // Puts what the walk chose into the set, in address order: each element
    // goes in at the end without a search through a tree that would, in a
    // large model, hold hundreds of thousands of scattered nodes.
    void addChosenTo(std::set<const opf::object*>& objects) {
        std::sort(chosen_.begin(), chosen_.end());
        for (const opf::object* o : chosen_) objects.insert(objects.end(), o);
    }

    void walk(const opf::meta_object& meta, const opf::object* o) {
        for (const opf::meta_composition* composition : meta.all_compositions()) {
            const opf::meta_object* child = composition != nullptr ? composition->child_meta_object() : nullptr;
            if (child == nullptr || o->num_children_of_type(composition->id()) == 0) continue;
            if (!typeWalked(*child)) continue;
            const std::uint32_t type = composition->id();
            const NBXFiltersSorters::filterByDisplayedGeneratedAndType typeFilter(type);
            std::vector<opf::object*> group;
            o->children(group, opf::obj_filter_type(type, false));
            std::vector<const opf::object*> kept;
            kept.reserve(group.size());
            bool anyDisplayedAndGenerated = false;
            for (const opf::object* c : group) {
                if (typeFilter.do_it(c)) continue;
                anyDisplayedAndGenerated = true;
                if (filter_ == nullptr || !filter_->do_it(c)) kept.push_back(c);
            }
            // With an option set, a type none of whose children is displayed
            // and generated is skipped as a whole.
            if (optionSet_ != nullptr && !anyDisplayedAndGenerated) continue;
            if (kept.size() > 1) {
                std::sort(kept.begin(), kept.end(),
                          [this](const opf::object* a, const opf::object* b) { return byName_.do_it(a, b); });
                // The keys serve this one sort: a cache of the whole model would only grow.
                byName_.clear();
            }
            for (const opf::object* c : kept) {
                chosen_.push_back(c);
                walk(*child, c);
            }
        }
    }

private:
    // Whether children of the type are walked at all: the database kind has
    // the type, and the option set (when there is one) creates or drops it.
    bool typeWalked(const opf::meta_object& child) {
        const auto known = typeWalked_.find(child.id());
        if (known != typeWalked_.end()) return known->second;
        const bool walked =
            metaFilter_.evaluate(child) &&
            (optionSet_ == nullptr || NBXSchemaGenOptionSet::hasOptionToGenerateObjectType(optionSet_, child.id()));
        typeWalked_.emplace(child.id(), walked);
        return walked;
    }

    const opf::filter* filter_;
    const opf::meta_filter& metaFilter_;
    const opf::object* optionSet_;
    std::vector<const opf::object*> chosen_;
    std::unordered_map<std::uint32_t, bool> typeWalked_;
    opf::obj_sort_name_no_case byName_;
};

}  // namespace

std::vector<std::string> generationNameList(const std::string& names) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= names.size()) {
        std::size_t comma = names.find(',', start);
        if (comma == std::string::npos) comma = names.size();
        std::string item = names.substr(start, comma - start);
        opf::remove_leading_whitespace(item);
        opf::remove_trailing_whitespace(item);
        if (!item.empty()) items.push_back(std::move(item));
        start = comma + 1;
    }
    return items;
}

std::vector<opf::object*> topLevelObjectsNamed(const opf::model* m, std::uint32_t type, const std::string& names,
                                               std::vector<std::string>* unknown) {
    std::vector<opf::object*> found;
    const opf::object* root = m != nullptr ? const_cast<opf::model*>(m)->as_object() : nullptr;
    if (root == nullptr) return found;
    for (const std::string& name : generationNameList(names)) {
        if (opf::object* o = opf::child_by_name(root, name, type, true)) {
            found.push_back(o);
        } else if (unknown != nullptr) {
            unknown->push_back(name);
        }
    }
    return found;
}

void collectObjectsToGenerate(const opf::meta_object& meta, const opf::object* o, const opf::filter* filter,
                              std::uint32_t /*kind*/, const opf::meta_filter& metaFilter, dbf::sg_context& context) {
    if (o == nullptr) return;
    ddl_selection_walk walk(filter, metaFilter, context);
    walk.walk(meta, o);
    walk.addChosenTo(ddlSelectionObjectsOf(context));
}

void selectObjectsToGenerate(opf::model* m, dbf::sg_context& context, const opf::object* subset,
                             const std::vector<opf::object*>& schemas, const std::vector<opf::object*>& tablespaces) {
    if (m == nullptr || m->as_object() == nullptr) return;
    const opf::meta_object* root_type = m->meta_model().meta_object(opf::meta_type::model);
    if (root_type == nullptr) return;

    // An object must pass every filter that was made: or_filter leaves out
    // what either of its two leaves out.
    std::vector<std::unique_ptr<opf::filter>> made;
    if (subset != nullptr) made.push_back(std::make_unique<NBXFiltersSorters::ObjectsInModelset>(subset));
    if (!schemas.empty()) made.push_back(std::make_unique<NBXFiltersSorters::ObjectsByDbOwners>(schemas));
    if (!tablespaces.empty()) made.push_back(std::make_unique<NBXFiltersSorters::ObjectsByTablespaces>(tablespaces));
    const opf::filter* combined = made.empty() ? nullptr : made.front().get();
    const std::size_t filterCount = made.size();
    for (std::size_t i = 1; i < filterCount; ++i) {
        made.push_back(std::make_unique<opf::or_filter>(made[i].get(), combined));
        combined = made.back().get();
    }

    const std::uint32_t kind = NBXModel::databaseType(m);
    const opf::meta_filter_ptr metaFilter = NBXDatabase::databaseMetaFilter(kind, true);
    if (!metaFilter) return;
    collectObjectsToGenerate(*root_type, m->as_object(), combined, kind, *metaFilter, context);
}

}  // namespace nbx
