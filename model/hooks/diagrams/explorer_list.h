#pragma once
// Explorer lists and folders: user-defined lists of the model explorer.
// NBXExplorerFolder is a plain container of lists and folders;
// NBXExplorerList names one object type per level (Explorer List Object
// Type children, each the next level's owner) and keeps, for its deepest
// level (the leaf), the objects that pass that level's filters.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

class NBXExplorerFolder {
public:
    NBXExplorerFolder() = delete;

    static bool isExplorerFolder(std::uint32_t type);
    static bool isExplorerFolder(const opf::object* o);
    static bool hasChildren(const opf::object* folder);
};

// Hooks of Explorer List (269).
class NBXExplorerList {
public:
    NBXExplorerList() = delete;

    class ns_post_prop_get;

    static constexpr std::uint32_t view_option = 1175;
    static constexpr std::uint32_t include_schema_name = 1176;
    static constexpr std::uint32_t prefix_qualifying_names = 1185;
    static constexpr std::uint32_t sort_option = 1213;
    static constexpr std::uint32_t current_leaf_list = 1174;

    enum VIEW_TYPE : std::int16_t { DefaultView = 0 };
    enum SORT_TYPE : std::int16_t { Alphabetical = 0, Generation = 1 };

    // 269 Explorer List and 278 Explorer List Template.
    static bool isExplorerList(std::uint32_t type);
    static bool isExplorerList(const opf::object* o);
    static VIEW_TYPE viewType(const opf::object* list);
    static SORT_TYPE sortType(const opf::object* list);
    // "Current Leaf List", the deepest level; null when none.
    static opf::object* leafExplorerListChild(const opf::object* list);
    // The leaf's first filter; null without leaf or filter.
    static opf::object* leafFilter(const opf::object* list);
    // The leaf's object type; 0 without leaf.
    static std::uint32_t objType(const opf::object* list);
    // The first level's object type; 0 without levels.
    static std::uint32_t topListType(const opf::object* list);
    // The number of levels below a list or a level.
    static int depth(const opf::object* list_or_level);
    // The leaf's filtered objects.
    static void results(const opf::object* list, std::vector<opf::object*>& out);
    static bool isResultMember(const opf::object* list, const opf::object* o);
    // From the results in order: the object itself and those of other types
    // whose nearest ancestor of its type is it.
    static void resultsWithTopLevelObject(const opf::object* list, std::vector<opf::object*>& out,
                                          const opf::object* top);
    static bool hasChildren(const opf::object* list);
    // Whether the object counts for the list inside the subset (any member,
    // or a result of the list, when the subset holds its top-level object
    // or has no list of that type); without a subset, `any_member`.
    static bool isCommonWithSubset(const opf::object* list, const opf::object* subset, const opf::object* o,
                                   bool any_member);
    static opf::object* createExplorerListType(opf::object* owner, std::uint32_t type);
    // A copy of the list beside it whose leaf filter tests the value; the
    // copy's name is the caller's. Null when the framework refuses.
    static opf::object* copyWithLeafPropValue(const opf::object* list, const opf::abstract_property& value);
    // The levels' type names from the top down, joined by ".".
    static std::string parentTypes(const opf::object* list);
    // Only a one-type list of a type other than tables and views can be
    // sorted by generation.
    static bool canUseSortOption(const opf::object* list);
    // The list of all objects of the type at the container (a list, a
    // folder searched through, or the model root); null when none.
    static opf::object* findAllObjectsList(const opf::object* container, std::uint32_t type);
    // A list with a name of its own and a leaf is named after its leaf's
    // type in the new database.
    [[nodiscard]] static bool renameForDatabase(opf::object* list, std::uint32_t database_kind);
};

class NBXExplorerList::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20250> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::diagrams
