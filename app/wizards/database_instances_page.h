#pragma once
// "Database Objects" of "Compare with Database": the types chosen on the
// filters page, each of which lists, when opened, the names of its objects
// the database reports, grouped by owner. What the user checks is what the
// compare considers of each type, on both sides; it is kept in the model's
// default Database Compare Filter ("Instances") for the next compare. A
// type unchecked here is not read at all. Reading the names runs with the
// page's log and Cancel; the sheet's buttons wait meanwhile.

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database_read_host.h"
#include "instances_tree.h"
#include "wizard_sheet.h"

class QCheckBox;
class QPushButton;
class QTreeWidgetItem;

namespace opf {
class compare;
class model;
}  // namespace opf

namespace qm::wizards {

class DatabaseCompareSheet;
class RunLog;

// Per type, the names chosen: "OWNER.NAME", or "OWNER.*" for all of an
// owner's objects. A type without an entry is not restricted.
using InstanceNames = std::map<std::uint32_t, std::vector<std::string>>;

// The stored form: per type the names joined by ",". Reading it back drops
// empty pieces and the blanks around each name.
InstanceNames splitInstanceNames(const std::map<std::uint32_t, std::string>& stored);
// Whether the chosen names hold the object's qualified name, or its owner's "OWNER.*".
bool instanceChosen(const std::vector<std::string>& names, const std::string& owner, const std::string& name,
                    bool caseSensitive);
// Leaves out of the compare, on both sides, the objects of each listed type
// that were not chosen. True when a type was limited: the trees are then to
// be compared again.
bool limitCompareToInstances(opf::compare& engine, const InstanceNames& chosen, bool caseSensitive);

class DatabaseInstanceFiltersPage : public WizardPage, public IInstancesTreeHost {
    Q_OBJECT
public:
    explicit DatabaseInstanceFiltersPage(DatabaseCompareSheet& sheet);
    explicit DatabaseInstanceFiltersPage(DatabaseReadHost& host);

    // Passed over for an ODBC database and when the filters page asked to skip it.
    bool onSetActive() override;
    bool onWizardNext() override;
    bool onCancel() override;

    opf::model* model() const override;

    CnubixDatabaseInstancesTree* tree() const { return tree_; }
    QCheckBox* skipCheck() const { return skip_; }
    // "&Show Objects Already In Model": kept hidden and disabled.
    QCheckBox* showInModelCheck() const { return showInModel_; }
    RunLog* runLog() const { return log_; }
    bool busy() const { return busy_; }
    // The types and the choice kept in the default filter, every type unread.
    void loadInstanceFilter();
    // The choice into the sheet's read and the default filter; false when
    // the model refused it (the read still takes the choice).
    bool saveInstanceFilter();

private:
    explicit DatabaseInstanceFiltersPage(std::unique_ptr<DatabaseReadHost> adapted);
    void build();
    // The names of a type opened for the first time; false when cancelled.
    bool loadType(QTreeWidgetItem* typeItem);
    void setBusy(bool busy);

    std::unique_ptr<DatabaseReadHost> adapted_;
    DatabaseReadHost& owner_;
    CnubixDatabaseInstancesTree* tree_ = nullptr;
    RunLog* log_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QCheckBox* skip_ = nullptr;
    QCheckBox* showInModel_ = nullptr;
    InstanceNames chosen_;
    bool busy_ = false;
};

}  // namespace qm::wizards
