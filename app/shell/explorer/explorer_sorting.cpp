#include "explorer/explorer_sorting.h"

#include <algorithm>
#include <unordered_map>

#include "nbx/generation_order.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "nbx/reverse_engineering.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "settings/settings_store.h"

namespace qm::shell {

void sortObjectsByName(std::vector<opf::object*>& objects) {
    std::vector<std::pair<QString, opf::object*>> keyed;
    keyed.reserve(objects.size());
    for (opf::object* o : objects) keyed.emplace_back(QString::fromStdString(opf::object_name(o)).toCaseFolded(), o);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) objects[i] = keyed[i].second;
}

namespace {

// Columns in their table's logical order ("Column PK nonPK Order": the key
// columns first, as the user placed them); those it does not list after
// them, key columns first, as the table holds them.
void sortInLogicalOrder(std::vector<opf::object*>& columns) {
    constexpr std::uint32_t logicalOrder = 225;
    std::unordered_map<const opf::object*, std::size_t> place;
    if (!columns.empty() && columns.front()->owner() != nullptr) {
        std::vector<opf::object*> order;
        nbx::getObjectVectorPropValue(columns.front()->owner(), logicalOrder, order);
        for (std::size_t at = 0; at < order.size(); ++at) place.emplace(order[at], at);
    }
    auto key = [&place](const opf::object* column) {
        const auto listed = place.find(column);
        if (listed != place.end()) return std::pair<std::size_t, int>(listed->second, 0);
        return std::pair<std::size_t, int>(place.size(), nbx::NBXReverseEngineering::isPK(column) ? 0 : 1);
    };
    std::stable_sort(columns.begin(), columns.end(),
                     [&key](const opf::object* a, const opf::object* b) { return key(a) < key(b); });
}

}  // namespace

bool isExplorerColumnType(std::uint32_t type) {
    namespace t = nbx::meta_type;
    return type == t::column || type == t::view_column || type == 57;  // 57: the attributes of a type
}

ExplorerSortOptions explorerSortOptionsFromSettings() {
    SettingsStore& store = settings();
    ExplorerSortOptions options;
    options.objectSort = store.readInt("Explorer", "SortObjects");
    options.columnSort = store.readInt("Explorer", "SortColumns");
    options.categoriesAlphabetical = store.readInt("Explorer", "SortCategoriesAlpha") != 0;
    return options;
}

void sortExplorerMembers(std::vector<opf::object*>& members, std::uint32_t type, const ExplorerSortOptions& options) {
    if (isExplorerColumnType(type)) {
        switch (options.columnSort) {
        case ExplorerSortOptions::ColumnsAlphabetical: sortObjectsByName(members); return;
        case ExplorerSortOptions::ColumnsPrimaryKeyFirst: sortInLogicalOrder(members); return;
        default: return;  // the order the table holds them in
        }
    }
    if (options.objectSort != ExplorerSortOptions::ObjectsGenerationOrder) {
        sortObjectsByName(members);
        return;
    }
    namespace t = nbx::meta_type;
    if (type == t::table) {
        const nbx::NBXTableDependency order(members);
        members = order.orderedTables();
    } else if (type == t::view) {
        const nbx::NBXViewDependency order(members);
        members = order.orderedViews();
    }
}

void sortExplorerCategories(std::vector<std::pair<QString, std::uint32_t>>& categories,
                            const ExplorerSortOptions& options) {
    if (!options.categoriesAlphabetical) return;
    std::stable_sort(categories.begin(), categories.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
}

}  // namespace qm::shell
