#pragma once
// Orders of meta-model elements: the child types offered under an explorer
// node, the types of a report, the properties of a type in a grid. Names are
// the meta model's or, for a database type, that database's display names,
// so a list reads in the vocabulary of the model's database product.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace opf {
class meta_composition;
class meta_object;
class meta_property;
}  // namespace opf

namespace nbx {

namespace NBXFiltersSorters {

// By "Sort Priority" (lowest first; types without one after every type with
// one), then by name.
struct meta_object_report_order_sorter {
    bool operator()(const opf::meta_object* a, const opf::meta_object* b) const;
};
struct meta_child_object_report_order_sorter {
    bool operator()(const opf::meta_composition* a, const opf::meta_composition* b) const;
};

// By the child type's name for the database type (the composition's own name
// for database type 0, kept once asked), as bytes or ignoring case.
class meta_child_object_name_order_sorter {
public:
    meta_child_object_name_order_sorter(std::uint32_t databaseType, bool caseSensitive)
        : databaseType_(databaseType), caseSensitive_(caseSensitive) {}
    bool operator()(const opf::meta_composition* a, const opf::meta_composition* b) const;
    void clear() { names_.clear(); }

private:
    std::uint32_t databaseType_;
    bool caseSensitive_;
    mutable std::map<const opf::meta_composition*, std::string> names_;
};

// By the database type's display name of the element.
class MetaObjectNameSorter {
public:
    MetaObjectNameSorter(std::uint32_t databaseType, bool caseSensitive)
        : databaseType_(databaseType), caseSensitive_(caseSensitive) {}
    bool operator()(const opf::meta_object* a, const opf::meta_object* b) const;

private:
    std::uint32_t databaseType_;
    bool caseSensitive_;
};

class MetaChildObjectNameSorter {
public:
    MetaChildObjectNameSorter(std::uint32_t databaseType, bool caseSensitive)
        : databaseType_(databaseType), caseSensitive_(caseSensitive) {}
    bool operator()(const opf::meta_composition* a, const opf::meta_composition* b) const;

private:
    std::uint32_t databaseType_;
    bool caseSensitive_;
};

class MetaPropertyNameSorter {
public:
    MetaPropertyNameSorter(std::uint32_t databaseType, bool caseSensitive)
        : databaseType_(databaseType), caseSensitive_(caseSensitive) {}
    bool operator()(const opf::meta_property* a, const opf::meta_property* b) const;

private:
    std::uint32_t databaseType_;
    bool caseSensitive_;
};

}  // namespace NBXFiltersSorters

// The sort orders a user picks from for lists of child types.
class NBXMetaSorting {
public:
    NBXMetaSorting() = delete;

    enum SORTER_TYPE : std::int32_t { Priority = 0, CaseSensitive = 1, CaseInsensitive = 2 };

    // The orders offered, in this order, with their texts.
    static void sortTypes(std::vector<std::pair<SORTER_TYPE, std::string>>& types);
    // Sorts the child types by name: for database type 0 by the meta model's
    // names (as bytes for CaseSensitive, ignoring case otherwise), for a
    // database type by its display names as bytes whatever the order asked.
    static bool sort(std::vector<opf::meta_composition*>& compositions, SORTER_TYPE type, std::uint32_t databaseType);
};

}  // namespace nbx
