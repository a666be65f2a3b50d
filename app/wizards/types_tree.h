#pragma once
// The check-box tree of object types and their properties in which the user
// chooses what an operation looks at: what a report writes, what a compare
// compares. The types appear as the meta model nests them, each with a
// "Properties" folder, either below one root (the Model type) or, without
// it, the Model's own child types at the top with a last top-level folder
// for the model's properties. The tree is built lazily (a type's level when
// it is opened or when a check reaches into it), reads a chosen tree of
// types and properties back into its checks, and collects its checks as
// such a tree. Checking an item checks what it holds and every item above
// it; unchecking the last checked item of a level unchecks the one above.
// Without a root, in compare mode, a second column keeps one free text per
// top-level type ("Name Like Filter (comma sep)"), typed in place.

#include <QTreeWidget>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "opf/meta_filter.h"
#include "opf/meta_types_filter.h"

namespace opf {
class meta_model;
class meta_object;
class model;
}  // namespace opf

namespace qm::wizards {

class CnubixDBTypesTree : public QTreeWidget {
    Q_OBJECT
public:
    using FilterItem = opf::meta_types_filter::filter_item;
    using NameLikeFilters = std::map<std::uint32_t, std::string>;

    // dbKind names the types and properties for the model's database and
    // orders them; sortType is an NBXMetaSorting order. A host asks for
    // exactly one of xmlDataOptions (the report's form: every type has an
    // unchecked "Properties" folder) and compareFilter (the compares' form:
    // folders start checked, the Model has none of its own unless it is the
    // root). modelRoot puts the Model type at the top as the one root and
    // shows no header.
    CnubixDBTypesTree(std::uint32_t dbKind, bool xmlDataOptions, bool modelRoot, bool compareFilter, int sortType,
                      opf::model* model, QWidget* parent = nullptr);

    // Which types (compositions) are shown; also which properties are
    // listed while no property filter is set. Replaces the one before; null
    // shows everything. Takes effect with the next rebuild.
    void setObjectMetaFilter(opf::meta_filter_ptr filter);
    void setMetaModel(opf::meta_model* meta) { metaModel_ = meta; }
    // Replaces both filters and the model, and builds the tree again from
    // nothing. A given filter item is first brought up to date with the new
    // filters (what they no longer offer goes, what they newly offer comes).
    void setMetaFilters(FilterItem* filter, opf::meta_filter_ptr objectFilter, opf::meta_filter_ptr propertyFilter,
                        opf::model* model);
    void setDatabaseKind(std::uint32_t dbKind) { dbKind_ = dbKind; }

    // Builds the items (below what is there) from the meta model: the whole
    // tree when recursive, else one level below the root; with a filter item,
    // only the types it holds, each checked when it holds anything.
    void rebuildFromMetaModel(bool recursive, const FilterItem* filter);
    // Makes the filter item current (none: the empty one), then rebuilds with it.
    void rebuildWithFilter(bool recursive, const FilterItem* filter);
    void resetCurrentFilter() { current_ = FilterItem{}; }

    // Checks what the filter item names; leaves modified() as it was.
    // resetFirst (for a tree whose top level holds the types) unchecks
    // everything first, and from then on a never opened "Properties" folder
    // stands for the properties the filter held there.
    void applyFilter(const FilterItem& filter, bool resetFirst = false);
    // The checked types and properties. With a root: false (and an empty
    // item) when the root is unchecked. Without: always true, the top item
    // being the Model type.
    bool collectFilterItem(FilterItem& out) const;
    bool collectFilterItemAndNames(FilterItem& out, NameLikeFilters& names) const;

    // One text per top-level type, shown in the second column.
    void setNameLikeFilters(const NameLikeFilters& names);
    const NameLikeFilters& nameLikeFilters() const { return nameLike_; }

    void setCheck(QTreeWidgetItem* item, bool checked, bool down, bool up);
    // setCheck downwards on the item and every sibling after it.
    void setSiblingsCheck(QTreeWidgetItem* item, bool checked);
    static bool isChecked(const QTreeWidgetItem* item) { return item->checkState(0) != Qt::Unchecked; }

    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    // A checked "Properties" folder never opened stands for every property
    // of its type (true), or for those the current filter item holds there.
    void setAllPropertiesWhenUnexpanded(bool all) { allPropertiesWhenUnexpanded_ = all; }
    // While set, a rebuild gives a type a "Properties" folder only when its
    // filter item holds properties.
    void setPropertiesOnlyIfFiltered(bool only) { propertiesOnlyIfFiltered_ = only; }

    // The meta object of a type from the meta model the tree is built from.
    const opf::meta_object* metaObject(std::uint32_t type) const;
    // The item of a type or property by its path of texts from the top; null when absent.
    QTreeWidgetItem* itemAt(const QStringList& texts) const;

protected:
    // Only the name-like cell of a top-level type is edited in place.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    enum Kind { typeItem = 0, folderItem = 1, propertyItem = 2 };
    static Kind kind(const QTreeWidgetItem* item);
    static std::uint32_t idOf(const QTreeWidgetItem* item);
    static bool filled(const QTreeWidgetItem* item);
    void setFilled(QTreeWidgetItem* item);
    void setState(QTreeWidgetItem* item, bool checked);
    bool singleRoot() const { return modelRoot_ || xmlDataOptions_; }
    bool nameLikeColumn() const { return compareFilter_ && !modelRoot_; }
    QTreeWidgetItem* newItem(QTreeWidgetItem* parent);

    const opf::meta_model& meta() const;
    QTreeWidgetItem* addTypeItem(QTreeWidgetItem* parent, const opf::meta_object& type);
    QTreeWidgetItem* addPropertyItem(QTreeWidgetItem* parent, std::uint32_t id);
    QTreeWidgetItem* addFolder(QTreeWidgetItem* parent);
    // item null: the top level, below the Model type.
    void fillChildren(QTreeWidgetItem* item, const opf::meta_object& type, bool recursive, const FilterItem* filter);
    void fillFolder(QTreeWidgetItem* folder);
    // The type whose properties a folder lists: its parent's, the Model's at the top.
    const opf::meta_object* folderType(const QTreeWidgetItem* folder) const;
    std::vector<std::uint32_t> listedProperties(const opf::meta_object& type) const;
    bool onPath(const QTreeWidgetItem* item, std::uint32_t type) const;
    void collectItem(const QTreeWidgetItem* item, FilterItem& out) const;
    std::vector<std::uint32_t> unexpandedFolderProperties(const QTreeWidgetItem* folder) const;
    std::pair<FilterItem, bool> storedFilterItemFor(const QTreeWidgetItem* item) const;
    void applyFilterToItem(QTreeWidgetItem* item, const FilterItem& filter, bool fill);
    // A type the filter does not hold: it and what is made below it unchecked.
    void uncheckBranch(QTreeWidgetItem* item);
    void onExpanded(QTreeWidgetItem* item);
    void onCollapsed(QTreeWidgetItem* item);
    void onChanged(QTreeWidgetItem* item, int column);
    void showNameLike(QTreeWidgetItem* item);

    std::uint32_t dbKind_;
    bool xmlDataOptions_;
    bool modelRoot_;
    bool compareFilter_;
    int sortType_;
    opf::model* model_;
    opf::meta_model* metaModel_ = nullptr;
    opf::meta_filter_ptr objectFilter_;
    opf::meta_filter_ptr propertyFilter_;
    NameLikeFilters nameLike_;
    FilterItem current_;
    bool modified_ = false;
    bool allPropertiesWhenUnexpanded_ = true;
    bool propertiesOnlyIfFiltered_ = false;
    int quiet_ = 0;  // our own changes, not the user's
};

}  // namespace qm::wizards
