#pragma once
// The check-box tree in which the single objects a compare considers are
// picked. Its top level lists object types; below a type it shows either
// the names a live database reports for it, grouped by owner (database
// mode), or the type's objects in a model (model mode). A parent is
// partially checked when only some of its children are, and a type whose
// objects were never listed counts as wholly chosen when it is checked.

#include <QTreeWidget>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "opf/meta_types_filter.h"

namespace opf {
class filter;
class meta_object;
class model;
class object;
}  // namespace opf

namespace qm::wizards {

// What the tree asks of the page that holds it.
class IInstancesTreeHost {
public:
    virtual ~IInstancesTreeHost() = default;
    // The model whose meta model and objects the tree shows; may be null.
    virtual opf::model* model() const = 0;
};

// The position of the last "." in the text, or -1 when it has none.
int findLastDot(const std::string& text);

class CnubixDatabaseInstancesTree : public QTreeWidget {
    Q_OBJECT
public:
    // Per meta type, the ids of the objects chosen (the form of "Instances").
    using InstancesByType = std::map<std::uint32_t, std::vector<std::uint32_t>>;
    using FilterItem = opf::meta_types_filter::filter_item;

    // Unchecked, partially checked, checked: the states setInstanceCheck takes.
    enum CheckState : int { Unchecked = 0, Checked = 1, Partial = 2 };

    explicit CnubixDatabaseInstancesTree(IInstancesTreeHost& host, QWidget* parent = nullptr);

    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    // Model mode lists only the objects the filter keeps (a filter answers
    // true for an object it leaves out); not owned, may be null.
    void setObjectFilter(const opf::filter* filter) { objectFilter_ = filter; }

    // Database mode: the types of the filter item (all of the model type's
    // when null or of type 0), every one unchecked and unread.
    void showTypes(const FilterItem* filter);
    void fillTypes(const opf::meta_object& modelType, const FilterItem* filter);
    // Checks every type, not their children; leaves `modified` as it was.
    void checkAllTypes();
    void setInstanceCheck(QTreeWidgetItem* item, int state, bool down);
    // Unchecked: false; checked and never read: true; else every child is.
    bool isFullyChecked(const QTreeWidgetItem* item) const;
    // The names of the checked items from `first` and its following
    // siblings, in tree order; a wholly checked owner group gives "OWNER.*".
    void collectCheckedNames(const QTreeWidgetItem* first, std::vector<std::string>& names) const;
    QTreeWidgetItem* addOwnerGroupItem(QTreeWidgetItem* typeItem, const std::string& owner, std::uint32_t nodeType);
    QTreeWidgetItem* addInstanceItem(QTreeWidgetItem* parent, const std::string& qualifiedName, std::uint32_t type);

    // Model mode: the types of the filter item that the host model has
    // objects of, every one checked, except that a type the stored choice
    // lists no object of starts unchecked and one it lists some of starts
    // partially checked. `modified` is cleared.
    void showModelTypes(const FilterItem& filter, const InstancesByType* stored = nullptr);
    // Lists the type's objects the first time it opens: checked as the type
    // is, or, when `ids` has a list for the type and the type was not set
    // whole since, only the objects it names.
    void expandModelType(QTreeWidgetItem* typeItem, const InstancesByType& ids);
    // The choice as "Instances" keeps it: a type wholly checked has no
    // entry, an unchecked one an empty list, any other the ids of its
    // checked objects. A checked type that was never opened keeps the list
    // `previous` holds for it, if any.
    InstancesByType chosenInstances(const InstancesByType& previous) const;
    // Stores the choice into the "Instances" of the Model Compare Filter in
    // the transaction "Save Model Compare Instance Filter" when it changed;
    // false when the filter refused it.
    bool saveModelInstanceFilter(opf::object* compareFilter);

    // The record of an item.
    static bool isTypeItem(const QTreeWidgetItem* item);
    static bool isGroupItem(const QTreeWidgetItem* item);
    static bool isLoaded(const QTreeWidgetItem* item);
    static void setLoaded(QTreeWidgetItem* item, bool loaded);
    static std::uint32_t typeIdOf(const QTreeWidgetItem* item);
    static std::string nameOf(const QTreeWidgetItem* item);
    // Model mode: the id of the object the item stands for (0 for none).
    static std::uint32_t objectIdOf(const QTreeWidgetItem* item);
    static int stateOf(const QTreeWidgetItem* item);
    // The model object of an item, found in the host model by its id.
    opf::object* objectOf(const QTreeWidgetItem* item) const;
    // The top-level item of the type, or null.
    QTreeWidgetItem* typeItem(std::uint32_t type) const;

    // A click on an item's check box: unchecked becomes checked, anything
    // else unchecked, with all its children. Types whose objects must be
    // read from the database are not toggled.
    void toggleByUser(QTreeWidgetItem* item);

signals:
    // After the user changed a check.
    void checksChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setStateOf(QTreeWidgetItem* item, int state);
    void setSubtree(QTreeWidgetItem* item, int state);
    // Recomputes the item's parent and upward from their children.
    void recomputeAncestors(QTreeWidgetItem* item);
    QTreeWidgetItem* addTypeItem(std::uint32_t type, const opf::meta_object* meta, std::uint32_t kind);

    IInstancesTreeHost& host_;
    const opf::filter* objectFilter_ = nullptr;
    bool modified_ = false;
};

}  // namespace qm::wizards
