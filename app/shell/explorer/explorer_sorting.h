#pragma once
// How the objects tree orders what it lists, as the explorer's options say:
// objects alphabetically or in generation order (tables and views in the
// order DDL creates them, other objects as the model holds them), columns
// alphabetically, in generation (stored) order, primary-key columns first,
// or as on the active diagram (stored order while no diagram is open), and
// the categories in the meta model's order or alphabetically.

#include <QString>
#include <cstdint>
#include <vector>

namespace opf {
class object;
}

namespace qm::shell {

struct ExplorerSortOptions {
    enum ObjectSort : int { ObjectsAlphabetical = 0, ObjectsGenerationOrder = 1 };
    enum ColumnSort : int {
        ColumnsAlphabetical = 0,
        ColumnsGenerationOrder = 1,
        ColumnsAsOnDiagram = 2,
        ColumnsPrimaryKeyFirst = 3
    };
    int objectSort = ObjectsAlphabetical;
    int columnSort = ColumnsAsOnDiagram;
    bool categoriesAlphabetical = false;

    friend bool operator==(const ExplorerSortOptions&, const ExplorerSortOptions&) = default;
};

// The options as the settings ("Explorer": "SortObjects", "SortColumns",
// "SortCategoriesAlpha") hold them.
ExplorerSortOptions explorerSortOptionsFromSettings();

// Orders objects by name, ignoring case (stable).
void sortObjectsByName(std::vector<opf::object*>& objects);

// Orders the members of one category (objects of the type, in the order
// their owner holds them).
void sortExplorerMembers(std::vector<opf::object*>& members, std::uint32_t type, const ExplorerSortOptions& options);

// Orders categories given with their labels.
void sortExplorerCategories(std::vector<std::pair<QString, std::uint32_t>>& categories,
                            const ExplorerSortOptions& options);

// Column-like types (columns of tables, views and types), which follow the
// column sort.
bool isExplorerColumnType(std::uint32_t type);

}  // namespace qm::shell
