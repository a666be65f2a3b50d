#pragma once
// The Used By page: the objects of the model that refer to the one edited
// object, grouped by their type, in the shell's used-by tree. The tree
// opens on the object's users; a branch of a user opens on what uses it in
// turn. Items follow their objects and the tree follows the model; a double
// click selects the item's object, and "Link:" shows and follows the
// selected one.
//
// A user that refers to the object through the property that makes it use
// the object (a table's schema, a column's datatype or default, a
// tablespace, a profile, ...) or that inherits from the edited template has
// a checked box: unchecking it (or "Uncheck All" over the selected users)
// makes those objects stop using it, in one undoable change, or in none when
// the model refuses. "Max Items Displayed" bounds each group; a cut group
// is said once per fill unless the user asked not to be warned.

#include <cstdint>
#include <optional>

#include "explorer/used_by_tree.h"
#include "framework/prop_page.h"

class QLabel;
class QLineEdit;
class QToolBar;

namespace qm::shell {
class CUsedByTree;
class CUsedByTreeItem;
}  // namespace qm::shell

namespace qm::pages {
class CnubixHyperlink;
}

namespace qm::pages::grids {

// The property through which objects like `user` use `target` in a way the
// page can give and take back (0: inheriting from the template `target`);
// none for a pair the page leaves alone.
std::optional<std::uint32_t> usedByUseProperty(const opf::object* target, const opf::object* user);
// Whether the page may change `user`'s use of `target`: not on a
// user-defined property's page, nor for a figure that takes the model's
// default template of its type first (a graphics template's page).
shell::CUsedByTree::Locked usedByLock(const opf::object* target, const opf::object* user);
// Whether `user` uses `target` through that property now.
bool usedByUses(const opf::object* target, const opf::object* user, std::uint32_t propertyId);
// The objects that could use `target` as the page gives and takes its use,
// by type, at most `limit` of each: the model subsets of a table or a view,
// what may inherit from a template, what may refer to it through its use
// property, the users and roles that may hold privileges on a table or a
// view, the objects a user-defined property is added to, the figures of the
// diagrams that may take a graphics template.
std::vector<shell::CUsedByTree::CandidateGroup> usedByCandidates(opf::object* target, int limit);
// Of those, the users that refer to `target` through no reference of their
// own: the users and roles with privileges on a table or a view, the
// objects with a value of a user-defined property.
std::vector<shell::CUsedByTree::CandidateGroup> usedByHiddenUsers(opf::object* target, int limit);

class CPPUsedBy : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPUsedBy(CnubixPropSheet* sheet);
    ~CPPUsedBy() override;
    CPPUsedBy(const CPPUsedBy&) = delete;
    CPPUsedBy& operator=(const CPPUsedBy&) = delete;

    bool accepts(const opf::object* o) const override;
    int dialogId() const override;
    void rebind() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

    shell::CUsedByTree* tree() const { return tree_; }
    QAction* command(int id) const;
    QLineEdit* maxItemsEdit() const { return maxItems_; }
    QLabel* maxItemsMessage() const { return maxItemsMessage_; }
    CnubixHyperlink* link() const { return link_; }

    // Makes the selected checked users stop using the object (or the
    // selected unchecked candidates use it); false when there were none or
    // the model refused.
    bool uncheckSelected();
    bool checkSelected();

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;

private:
    void showObject();
    void showSelectedName();
    void userToggled(shell::CUsedByTreeItem* item, bool checked);
    void groupToggled(shell::CUsedByTreeItem* group, bool checked);
    std::vector<opf::object*> selectedObjects(bool checked) const;
    // Stops (or, checking, restarts) the users' use of the object.
    bool applyUse(const std::vector<opf::object*>& users, bool use);
    void applyMaxItems();
    void warnLimitReached();

    shell::CUsedByTree* tree_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    CnubixHyperlink* link_ = nullptr;
    QLineEdit* maxItems_ = nullptr;
    QLabel* maxItemsMessage_ = nullptr;
    bool maxItemsEdited_ = false;
    bool warningQueued_ = false;
    const opf::object* shown_ = nullptr;
};

}  // namespace qm::pages::grids
