#pragma once
// What the window's explorer reads of the explorer lists and folders of a
// model: the lists and folders are model objects of their own (Explorer
// Folder holds folders and lists, an Explorer List names one object type per
// level and keeps, at its current leaf level, the objects its filters let
// through). The explorer tree shows them as its first levels.

#include <cstdint>
#include <string>
#include <vector>

#include "opf/meta_filter.h"

namespace opf {
class abstract_property;
class model;
class object;
}  // namespace opf

namespace nbx {

class NBXExplorerLists {
public:
    NBXExplorerLists() = delete;

    // The properties of a list (and of the Explorer List Template lists read
    // their defaults from) whose changes reshape what the list shows.
    static constexpr std::uint32_t view_option = 1175;
    static constexpr std::uint32_t include_schema_name = 1176;
    static constexpr std::uint32_t prefix_qualifying_names = 1185;
    static constexpr std::uint32_t sort_option = 1213;
    static constexpr std::uint32_t current_leaf_list = 1174;
    // Of a list's level: the objects its filters let through.
    static constexpr std::uint32_t filtered_objects = 1171;

    // Explorer List (269) and Explorer List Template (278).
    static bool isList(const opf::object* o);
    static bool isFolder(const opf::object* o);
    // The current leaf level of a list; null when it has none.
    static opf::object* leafLevel(const opf::object* list);
    // The leaf level's object type, the first level's; 0 without one.
    static std::uint32_t leafType(const opf::object* list);
    static std::uint32_t topType(const opf::object* list);
    // "View Option": 0 a plain list, 1 grouped into folders.
    static std::int16_t viewType(const opf::object* list);
    // "Sort Option": 0 by name, 1 in the model's order.
    static std::int16_t sortType(const opf::object* list);
    // Only a list of one type other than tables and views sorts in the model's order.
    static bool canUseSortOption(const opf::object* list);
    static bool includeSchemaName(const opf::object* list);
    static bool prefixQualifyingNames(const opf::object* list);
    // The objects the leaf level lets through, in the level's order.
    static void results(const opf::object* list, std::vector<opf::object*>& out);
    // A folder with anything in it, a list whose leaf level holds objects.
    static bool hasChildren(const opf::object* listOrFolder);

    // What the explorer list wizard builds lists of and with.
    // The types a list may list: those the model explorer shows, less the
    // ones Find never searches. The caller's.
    static opf::meta_filter_ptr listableTypes(opf::model* m);
    // The level below a list or a level; null when none.
    static opf::object* childLevel(const opf::object* listOrLevel);
    // The level's first filter, the one it made for itself; null when none.
    static opf::object* firstFilter(const opf::object* level);
    // The leaf level's first filter; null without leaf or filter.
    static opf::object* leafFilter(const opf::object* list);
    // A new level of the type below the list or level (the one there of that
    // type when there is one); it becomes the list's leaf. Runs in the
    // caller's transaction; null when refused.
    static opf::object* createLevel(opf::object* owner, std::uint32_t type);
    // The levels' type names from the top down, joined by "." ("Table.Column").
    static std::string parentTypes(const opf::object* list);
    // A new list beside this one with the same levels and filters, its leaf
    // filter testing the value ("Create One for Each Value"), named
    // "<leaf level> (<leaf filter>)". Runs in the caller's transaction;
    // null, with nothing of the copy left in the model, when the list has
    // no leaf filter or the model refuses a step.
    static opf::object* copyForLeafValue(const opf::object* list, const opf::abstract_property& value);
};

}  // namespace nbx
