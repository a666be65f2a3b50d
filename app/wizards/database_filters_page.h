#pragma once
// "Database Filters" of "Compare with Database": the object types to read
// from the database (those the connected database kind has, with the types
// read below them and the properties compared) and, per type, the names to
// keep to ("CUST%,ORD%"), the owners
// (schemas) and the storage objects or catalogs to restrict the read to,
// whether objects the read ones refer to may be read too, and how the
// compare matches the model's objects with the database's. The choices are
// kept in the model as named Database Compare Filters, one of them the
// model's default, each change to them an undoable change of its own; the
// match options are kept in the settings ("Dialogs": "MatchUsingOwnersDB",
// "MatchCaseSensitiveDB", "MatchFKByContent"), the order of the types in
// "MetaSortOrder".

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <memory>

#include "database_read_host.h"
#include "opf/meta_types_filter.h"
#include "wizard_sheet.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace opf {
class compare;
class model;
class object;
}  // namespace opf

namespace qm::wizards {

class CnubixDBTypesTree;
class DatabaseCompareSheet;

// One type the database kind reads, with what is read below it.
struct ReadableType {
    std::uint32_t type = 0;
    std::string name;  // as the kind calls it
    opf::meta_types_filter::filter_item item;
};

// The types a compare with a database of the kind reads, in the order
// asked for (an NBXMetaSorting order).
std::vector<ReadableType> readableTypes(std::uint32_t kind, int sortOrder);

// Whether the name matches one of the comma-separated patterns, each read
// as SQL's LIKE reads it ('%' any run of characters, '_' any one), without
// regard to case; blank patterns are left out, and none at all match every name.
bool nameLikeMatches(const std::string& patterns, const std::string& name);

// A Database Compare Filter's pairs of a type and a text ("Names",
// "Instances"), by type.
std::map<std::uint32_t, std::string> textsByType(const opf::object* filter, std::uint32_t property);

// Leaves out of the compare, on both sides, the objects of each type whose
// names match none of the type's patterns; what the compare left out before
// stays out. True when a type was limited: the trees are then to be
// compared again.
bool limitCompareToNames(opf::compare& engine, const std::map<std::uint32_t, std::string>& nameLike);

// A check-box list whose restriction is off shows its checks greyed and
// takes no clicks; on, its items are the user's again.
void enableTreeRootChecks(QListWidget* list, bool enable);

class DatabaseFiltersPage : public WizardPage {
    Q_OBJECT
public:
    explicit DatabaseFiltersPage(DatabaseCompareSheet& sheet);
    explicit DatabaseFiltersPage(DatabaseReadHost& host);
    bool onSetActive() override;
    bool onWizardNext() override;

    // The types to read and compare, their properties and name patterns.
    CnubixDBTypesTree* typeTree() const { return types_; }
    QCheckBox* restrictOwnersCheck() const { return restrictOwners_; }
    QListWidget* ownerList() const { return owners_; }
    QCheckBox* restrictStorageCheck() const { return restrictStorage_; }
    QListWidget* storageList() const { return storage_; }
    QCheckBox* includeReferencedCheck() const { return includeReferenced_; }
    QCheckBox* usingOwnerCheck() const { return usingOwner_; }
    QCheckBox* caseSensitiveCheck() const { return caseSensitive_; }
    QCheckBox* fkByContentCheck() const { return fkByContent_; }
    QComboBox* filterCombo() const { return filters_; }
    // The filter the page shows; null for none.
    opf::object* currentFilter() const;
    // A new connection: the lists are filled again from it when the page opens.
    void reload() { loaded_ = false; }

    // The page's choices into the filter (null: the model's default, made
    // when there is none), in one change "Save Database Compare Filter";
    // false when the model refused a value (nothing of it kept).
    bool saveToFilter(opf::object* filter);

private:
    explicit DatabaseFiltersPage(std::unique_ptr<DatabaseReadHost> adapted);
    void build();
    // The model the filters live in: the host's.
    opf::model* filterModel() const;
    void loadFromFilter(opf::object* filter);
    void fillFilterCombo();
    opf::object* createFilter();
    void selectFilter(opf::object* filter);
    void filterChosen(int index);
    void renameFilter();
    bool deleteCurrentFilter();
    void updateRestrictControls();
    void fillTypes();
    // The names offered in the list, those named checked.
    void fillNames(QListWidget* list, const std::vector<std::string>& names, const std::vector<std::string>& checked);
    void collect(DatabaseReadChoice& choice) const;

    std::unique_ptr<DatabaseReadHost> adapted_;
    DatabaseReadHost& owner_;
    CnubixDBTypesTree* types_ = nullptr;
    QGroupBox* filterBy_ = nullptr;
    QCheckBox* restrictOwners_ = nullptr;
    QListWidget* owners_ = nullptr;
    QCheckBox* restrictStorage_ = nullptr;
    QListWidget* storage_ = nullptr;
    QCheckBox* includeReferenced_ = nullptr;
    QCheckBox* usingOwner_ = nullptr;
    QCheckBox* caseSensitive_ = nullptr;
    QCheckBox* fkByContent_ = nullptr;
    QGroupBox* match_ = nullptr;
    QLabel* filtersLabel_ = nullptr;
    QComboBox* filters_ = nullptr;
    std::uint32_t currentId_ = 0;  // the current filter's object id, 0 for none
    bool renamePending_ = false;
    bool loaded_ = false;  // the lists keep the user's checks when the page opens again
    bool schemasAvailable_ = false;
    bool catalogsAvailable_ = false;
    bool storageSupported_ = false;
};

}  // namespace qm::wizards
