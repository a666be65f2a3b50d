#pragma once
// "Database Filters" of "Compare with Database": the object types to read
// from the database, the owners (schemas) to restrict the read to, and how
// the compare matches the model's objects with the database's. The choices
// go to the sheet when the user goes on; the match options are kept in
// the settings ("Dialogs": "MatchUsingOwnersDB", "MatchCaseSensitiveDB",
// "MatchFKByContent").

#include <string>
#include <vector>

#include "opf/meta_types_filter.h"
#include "wizard_sheet.h"

class QCheckBox;
class QListWidget;

namespace qm::wizards {

class DatabaseCompareSheet;

// What the filters page chose, read by the read page and the compare.
struct DatabaseReadChoice {
    opf::meta_types_filter::filter_item selection;
    std::vector<std::string> owners;  // empty: no restriction
    bool matchUsingOwners = true;
    bool caseSensitive = false;
    bool foreignKeysByContent = false;
};

class DatabaseFiltersPage : public WizardPage {
    Q_OBJECT
public:
    explicit DatabaseFiltersPage(DatabaseCompareSheet& sheet);
    bool onSetActive() override;
    bool onWizardNext() override;

    QListWidget* typeList() const { return types_; }
    QCheckBox* restrictOwnersCheck() const { return restrictOwners_; }
    QListWidget* ownerList() const { return owners_; }
    // A new connection: the lists are filled again from it when the page opens.
    void reload() { loaded_ = false; }

private:
    DatabaseCompareSheet& owner_;
    QListWidget* types_ = nullptr;
    QCheckBox* restrictOwners_ = nullptr;
    QListWidget* owners_ = nullptr;
    QCheckBox* usingOwner_ = nullptr;
    QCheckBox* caseSensitive_ = nullptr;
    QCheckBox* fkByContent_ = nullptr;
    bool loaded_ = false;  // the lists keep the user's checks when the page opens again
};

}  // namespace qm::wizards
