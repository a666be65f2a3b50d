#pragma once
// The ordered rows a property grid shows for a selection: category rows, the
// property rows inside them and a row that closes each category (categories
// nest). The holder is the one place where the list of properties shown is
// decided; it knows nothing of windows. One observer, the visible grid,
// hears of every row added, removed or given new objects and mirrors it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace qm::pages::grids {

using selection = std::vector<opf::object*>;

// Whether objects of the type hold properties of their owner (storage,
// physical attributes): one child of the type per owner.
bool isSingletonHolderType(std::uint32_t typeId);
// Hands the visitor every level of singleton-holder children below the
// objects, each collected over all objects of its level, depth first in
// composition order, until it answers true; true when it did.
bool walkHolderLevels(const selection& objects, const std::function<bool(const selection&)>& visit);

struct GridPropRow {
    enum Kind { property = 0, category = 1, categoryEnd = 2 };
    std::string caption;          // category rows
    int kind = property;
    std::uint32_t propertyId = 0;  // property rows
    selection objects;            // property and category rows: the objects edited (a copy)
    std::uint32_t typeId = 0;     // category rows: the objects' meta type, 0 for none
    // Category rows: what the category holds, as the grid describes it;
    // empty to take the definition of the meta type, where there is one.
    std::string description;
};

class GridPropHolderObserver {
public:
    virtual ~GridPropHolderObserver() = default;
    // The row is about to be deleted.
    virtual void rowRemoved(const GridPropRow& row) = 0;
    // The row was appended; it is already in the list.
    virtual void rowAdded(const GridPropRow& row) = 0;
    // The row's objects were replaced.
    virtual void rowObjectsChanged(const GridPropRow& row, const selection& previous) = 0;
};

class GridPropHolder {
public:
    GridPropHolder() = default;
    GridPropHolder(const GridPropHolder&) = delete;
    GridPropHolder& operator=(const GridPropHolder&) = delete;
    ~GridPropHolder() { clear(); }

    // Set once, before the first row is added; not owned.
    void setObserver(GridPropHolderObserver* observer) { observer_ = observer; }

    const GridPropRow& beginCategory(const std::string& caption, const selection& objects, std::uint32_t typeId,
                                     const std::string& description = {});
    const GridPropRow& addProperty(std::uint32_t propertyId, const selection& objects);
    const GridPropRow& endCategory();

    // Positions are indices into the rows; -1 means none.
    int indexOfProperty(std::uint32_t propertyId) const;
    bool hasPropertyRow(std::uint32_t propertyId) const { return indexOfProperty(propertyId) != -1; }
    // Compared exactly, letter case included.
    int findCategory(const std::string& caption) const;
    // The row that closes the category at the index (nesting counted).
    int categoryEnd(int index) const;
    // Removes the category with every row inside it, telling the observer
    // of each row in order.
    void removeCategory(const std::string& caption);
    // Gives the category at the index and everything inside it the objects.
    void assignObjects(int index, const selection& objects);

    // The category of one physical-storage sub-object type (Storage,
    // Physical Attributes, Segment Attributes, DEFAULT STORAGE, or any other
    // type with its own properties) for the model's database; a category of
    // that caption already there only takes the objects.
    void build(const selection& objects, std::uint32_t typeId, const std::string& prefix);
    // The category of the objects' own type.
    void addObjectCategory(const selection& objects, const std::string& prefix);
    // Categories for the singleton property holders below the objects,
    // depth first in composition order.
    void addObjectProperties(const selection& objects, const std::string& prefix);

    // Deletes every row; the observer is not told.
    void clear() { rows_.clear(); }

    const std::vector<std::unique_ptr<GridPropRow>>& rows() const { return rows_; }

private:
    const GridPropRow& append(std::unique_ptr<GridPropRow> row);

    std::vector<std::unique_ptr<GridPropRow>> rows_;
    GridPropHolderObserver* observer_ = nullptr;
};

}  // namespace qm::pages::grids
