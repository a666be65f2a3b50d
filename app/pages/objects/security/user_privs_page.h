#pragma once
// The "Privileges" tab of users, roles and their templates: what the first
// edited object has been granted, in three grids (system privileges, object
// privileges, and the roles it is a member of, or on MySQL the users it is
// a proxy for). A grant is a child of the user or role; every click or
// choice is one named transaction that creates, changes or deletes such a
// child, kept only when the model took it. The page observes the first
// object's grants and rebuilds a grid when one of its grants changes
// outside the page's own edits (an undo, another window).

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "framework/prop_page.h"

namespace qm::pages {

class PrivilegeGrid;

class CPPUserPrivs : public CnubixPropPage {
    Q_OBJECT
public:
    // The grids' columns.
    enum SysColumn { sysCheck = 0, sysName = 1, sysAdmin = 2 };
    enum ObjColumn { objType = 0, objObject = 1, objPrivilege = 2, objGrant = 3 };
    enum RoleColumn { roleCheck = 0, roleName = 1, roleAdmin = 2, roleDefault = 3 };

    explicit CPPUserPrivs(CnubixPropSheet* sheet);
    ~CPPUserPrivs() override;
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    PrivilegeGrid* systemGrid() const { return system_; }
    PrivilegeGrid* objectGrid() const { return object_; }
    PrivilegeGrid* rolesGrid() const { return roles_; }

    // Rebuild one grid from the model.
    void fillSystemPrivileges();
    void fillObjectPrivileges();
    void fillRoles();

    // The grid operations, as a click or a choice makes them; each answers
    // whether the model took the change.
    bool grantSystemPrivilege(int kind);
    bool revokeSystemPrivilege(int kind);
    bool addObjectPrivileges(const std::vector<opf::object*>& targets);
    // The privileges (and all of them on the objects of ALL PRIVILEGES rows) of the rows.
    bool removeObjectPrivileges(const std::vector<int>& rows);
    bool choosePrivilege(int row, int kind);

    // The strict order of object privileges in their grid.
    static bool objectPrivilegeLess(const opf::object* a, const opf::object* b, std::uint32_t databaseType);

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;

private:
    void systemClicked(int row, int column);
    void objectClicked(int row, int column);
    void rolesClicked(int row, int column);
    void onNew();
    void onDelete();
    void addSystemRow(int kind, opf::object* privilege, bool allRow, bool allAdmin);
    void addObjectRow(opf::object* privilege, bool allRow);
    void addRoleRow(opf::object* role, opf::object* privilege);
    // Follows the grants of the first object: observes each, and no other.
    void observeGrants();
    void stopObservingGrants();
    void refillFor(std::uint32_t grantType);
    bool mySql() const;
    bool hasRoleDefaults() const;

    PrivilegeGrid* system_ = nullptr;
    PrivilegeGrid* object_ = nullptr;
    PrivilegeGrid* roles_ = nullptr;
    // Looked up at every message of a grant: a set, not a list.
    std::unordered_set<opf::object*> observed_;
    opf::model* observedModel_ = nullptr;
    // While set, a user or role holding every privilege of ALL PRIVILEGES
    // sees them as one row; cleared by a revoke of that row until the fill.
    bool collapse_ = true;
    // Set while the page changes the model itself: its grids are rebuilt
    // when the change is over, not at each message of it.
    bool busy_ = false;
    // The object whose privileges the next fill lists one per row.
    opf::object* expanded_ = nullptr;
};

}  // namespace qm::pages
