#pragma once
// The check-box tree of object types and their properties in which a report
// chooses what it writes: one root, the Model type, with its contained types
// below it as the meta model nests them and a "Properties" folder under each
// type. It is built lazily (a type's level when it is opened or when a check
// reaches into it), reads a chosen tree of types and properties back into
// its checks, and collects its checks as such a tree. Checking an item
// checks what it holds and every item above it; unchecking the last checked
// item of a level unchecks the one above.

#include <QTreeWidget>
#include <cstdint>
#include <utility>

#include "opf/meta_filter.h"
#include "opf/meta_types_filter.h"

namespace opf {
class meta_model;
class meta_object;
class model;
}  // namespace opf

namespace qm::tools {

class CnubixDBTypesTree : public QTreeWidget {
    Q_OBJECT
public:
    using FilterItem = opf::meta_types_filter::filter_item;

    // dbKind names the types and properties for the model's database and
    // orders them; sortType is an NBXMetaSorting order.
    CnubixDBTypesTree(std::uint32_t dbKind, int sortType, opf::model* model, QWidget* parent = nullptr);

    // Which types (compositions) are shown and which properties are listed.
    // Replaces the one before; null shows everything.
    void setObjectMetaFilter(opf::meta_filter_ptr filter);
    void setMetaModel(opf::meta_model* meta) { metaModel_ = meta; }

    // Builds the items (below what is there) from the meta model: the whole
    // tree when recursive, else one level below the root; with a filter item,
    // only the types it holds, each checked when it holds anything.
    void rebuildFromMetaModel(bool recursive, const FilterItem* filter);
    // Makes the filter item current (none: the empty one), then rebuilds with it.
    void rebuildWithFilter(bool recursive, const FilterItem* filter);
    void resetCurrentFilter() { current_ = FilterItem{}; }

    // Checks what the filter item names; leaves modified() as it was.
    void applyFilter(const FilterItem& filter);
    // The checked types and properties; false (and an empty item) when the root is unchecked.
    bool collectFilterItem(FilterItem& out) const;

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

    // The item of a type or property by its path of texts from the root; null when absent.
    QTreeWidgetItem* itemAt(const QStringList& texts) const;

private:
    enum Kind { typeItem = 0, folderItem = 1, propertyItem = 2 };
    static Kind kind(const QTreeWidgetItem* item);
    static std::uint32_t idOf(const QTreeWidgetItem* item);
    static bool filled(const QTreeWidgetItem* item);
    void setFilled(QTreeWidgetItem* item);
    void setState(QTreeWidgetItem* item, bool checked);

    const opf::meta_model& meta() const;
    const opf::meta_object* metaObject(std::uint32_t type) const;
    QTreeWidgetItem* addTypeItem(QTreeWidgetItem* parent, const opf::meta_object& type);
    QTreeWidgetItem* addPropertyItem(QTreeWidgetItem* parent, std::uint32_t id);
    QTreeWidgetItem* addFolder(QTreeWidgetItem* parent);
    void fillChildren(QTreeWidgetItem* item, const opf::meta_object& type, bool recursive, const FilterItem* filter);
    void fillFolder(QTreeWidgetItem* folder);
    std::vector<std::uint32_t> listedProperties(const opf::meta_object& type) const;
    bool onPath(const QTreeWidgetItem* item, std::uint32_t type) const;
    void collectItem(const QTreeWidgetItem* item, FilterItem& out) const;
    std::pair<FilterItem, bool> storedFilterItemFor(const QTreeWidgetItem* item) const;
    void applyFilterToItem(QTreeWidgetItem* item, const FilterItem& filter, bool fill);
    // A type the filter does not hold: it and what is made below it unchecked.
    void uncheckBranch(QTreeWidgetItem* item);
    void onExpanded(QTreeWidgetItem* item);
    void onChanged(QTreeWidgetItem* item, int column);

    std::uint32_t dbKind_;
    int sortType_;
    opf::model* model_;
    opf::meta_model* metaModel_ = nullptr;
    opf::meta_filter_ptr objectFilter_;
    FilterItem current_;
    bool modified_ = false;
    bool allPropertiesWhenUnexpanded_ = true;
    bool propertiesOnlyIfFiltered_ = false;
    int quiet_ = 0;  // our own check changes, not the user's
};

}  // namespace qm::tools
