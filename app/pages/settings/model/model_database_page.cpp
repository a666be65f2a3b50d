#include "model_database_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <array>

#include "combo_functions.h"
#include "hyperlink.h"
#include "dialogs/model_type_dialog.h"
#include "framework/page_factory.h"
#include "framework/page_ids.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/fk_indexes.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/string_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int databaseOutside = widgets::DialogForm::outside;

constexpr std::uint32_t kDatabaseModelType = 1;
constexpr std::uint32_t kLogical = 321;
constexpr std::uint32_t kConceptual = 322;
constexpr std::uint32_t kGenericDatabase = 34;

// The controls, by id.
constexpr int kTypeBox = 1631;
constexpr int kConceptualButton = 2176;
constexpr int kLogicalButton = 2178;
constexpr int kPhysicalButton = 2179;
constexpr int kDatabaseCombo = 1000;
constexpr int kCharSetCombo = 1050;
constexpr int kCollateCombo = 1051;
constexpr int kEngineCombo = 1521;
constexpr int kCollationEdit = 1006;
constexpr int kBlockSizeEdit = 1584;
constexpr int kPageSizeEdit = 1585;
constexpr int kTablespaceSizeCombo = 1596;
constexpr int kInstanceTypeCombo = 1598;
constexpr int kEncodingCombo = 1816;
constexpr int kUsesOmfBox = 1603;
constexpr int kAutomaticStorageBox = 1604;
constexpr int kPadIndexesBox = 1973;
constexpr int kAutoFkIndexesBox = 1545;

// The model properties.
constexpr std::uint32_t kCurrentDatabase = 336;
constexpr std::uint32_t kCharacterSet = 620;
constexpr std::uint32_t kCollation = 621;
constexpr std::uint32_t kEngine = 597;
constexpr std::uint32_t kDefaultCollation = 767;
constexpr std::uint32_t kBlockSize = 119;
constexpr std::uint32_t kPageSize = 966;
constexpr std::uint32_t kTablespaceType = 774;
constexpr std::uint32_t kInstanceType = 785;
constexpr std::uint32_t kEncodingScheme = 901;
constexpr std::uint32_t kIsDefault = 755;
constexpr std::uint32_t kContainsFilestream = 756;
constexpr std::uint32_t kTablespaceKind = 126;

constexpr std::uint32_t kCharSetType = 174;
constexpr std::uint32_t kCollationType = 173;
constexpr std::uint32_t kBufferpool = 19;
constexpr std::uint32_t kTablespace = 37;
constexpr std::uint32_t kFilegroup = 192;
constexpr std::uint32_t kStorageGroup = 238;
constexpr std::uint32_t kTablespaceGroup = 344;

constexpr auto kDatabaseForm = std::to_array<FormControl>({
    {kTypeBox, FormKind::group, "Model Type", databaseOutside, 0},
    {kConceptualButton, FormKind::radio, "&Conceptual", kTypeBox, 0},
    {kLogicalButton, FormKind::radio, "&Logical", kTypeBox, 0},
    {kPhysicalButton, FormKind::radio, "&Physical", kTypeBox, 0},
    {kDatabaseCombo, FormKind::combo, "", kTypeBox, 1},
    {1524, FormKind::group, "MySQL Defaults", databaseOutside, 1},
    {1173, FormKind::label, "Char Set:", 1524, 0},
    {kCharSetCombo, FormKind::combo, "", 1524, 0},
    {1174, FormKind::label, "Collate:", 1524, 1},
    {kCollateCombo, FormKind::combo, "", 1524, 1},
    {1522, FormKind::label, "&Engine:", 1524, 2},
    {kEngineCombo, FormKind::combo, "", 1524, 2},
    {1587, FormKind::label, "Default Collation:", databaseOutside, 2},
    {kCollationEdit, FormKind::edit, "", databaseOutside, 2},
    {1588, FormKind::link, "Default Filegroup:", databaseOutside, 3},
    {1589, FormKind::combo, "", databaseOutside, 3},
    {1590, FormKind::link, "Default Filestream Filegroup:", databaseOutside, 4},
    {1591, FormKind::combo, "", databaseOutside, 4},
    {1593, FormKind::link, "Default Tablespace:", databaseOutside, 5},
    {1594, FormKind::combo, "", databaseOutside, 5},
    {1966, FormKind::link, "Default Bufferpool:", databaseOutside, 6},
    {1602, FormKind::combo, "", databaseOutside, 6},
    {1967, FormKind::link, "Default Index Bufferpool:", databaseOutside, 7},
    {1605, FormKind::combo, "", databaseOutside, 7},
    {1970, FormKind::link, "Default LOB Bufferpool:", databaseOutside, 8},
    {1971, FormKind::combo, "", databaseOutside, 8},
    {1968, FormKind::link, "Default Stogroup:", databaseOutside, 9},
    {1606, FormKind::combo, "", databaseOutside, 9},
    {1815, FormKind::label, "&Encoding Scheme:", databaseOutside, 10},
    {kEncodingCombo, FormKind::combo, "", databaseOutside, 10},
    {kPadIndexesBox, FormKind::check, "&Pad Indexes", databaseOutside, 11},
    {1599, FormKind::link, "Default Temp Tablespace:", databaseOutside, 12},
    {1600, FormKind::combo, "", databaseOutside, 12},
    {1595, FormKind::label, "Default Tablespace Size:", databaseOutside, 13},
    {kTablespaceSizeCombo, FormKind::combo, "", databaseOutside, 13},
    {1597, FormKind::label, "Instance Type:", databaseOutside, 14},
    {kInstanceTypeCombo, FormKind::combo, "", databaseOutside, 14},
    {1611, FormKind::label, "Default &Block Size:", databaseOutside, 15},
    {kBlockSizeEdit, FormKind::edit, "", databaseOutside, 15},
    {kUsesOmfBox, FormKind::check, "&Uses OMF", databaseOutside, 16},
    {kAutomaticStorageBox, FormKind::check, "&Allow Automatic Storage", databaseOutside, 17},
    {1601, FormKind::label, "Default Page Size:", databaseOutside, 18},
    {kPageSizeEdit, FormKind::edit, "", databaseOutside, 18},
    {kAutoFkIndexesBox, FormKind::check, "&Auto Create FK Indexes", databaseOutside, 19},
});

}  // namespace

QString validateKMGTNumber(const QString& text) {
    const QString atEnd = "K, M, G, or T modifier must be at the end";
    const QString onlyOne = "Only one K, M, G, or T modifier allowed";
    const auto last = [&text](QChar c) { return text.indexOf(c) == text.size() - 1; };
    const auto has = [&text](QChar c) { return text.contains(c); };
    // The first modifier found in this order decides; the others must be absent.
    const QChar order[] = {'M', 'K', 'G', 'T'};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        if (!has(order[i])) continue;
        if (!last(order[i])) return atEnd;
        for (std::size_t j = 0; j < std::size(order); ++j)
            if (j != i && has(order[j])) return onlyOne;
        return {};
    }
    return {};
}

namespace {

bool isLogicalKind(std::uint32_t kind) { return kind == kLogical || kind == kConceptual; }

bool autoFkIndexesShown(std::uint32_t kind) {
    return nbx::NBXDatabase::supportsIndexes(kind) && !nbx::NBXDatabase::autoCreatesFKIndexes(kind);
}
bool oracleTablespaces(std::uint32_t kind) {
    return nbx::NBXDatabaseOracle::isOracleDatabase(kind) || nbx::NBXDatabaseDB2::isDB2Database(kind) ||
           nbx::NBXDatabasePSQL::isPSQLDatabase(kind);
}
bool db2NotZos(std::uint32_t kind) {
    return nbx::NBXDatabaseDB2::isDB2Database(kind) && !nbx::NBXDatabaseDB2zOS::isDB2zOSDatabase(kind);
}

// The database-specific groups, in the order they stack, and the databases
// each serves.
struct FamilyGroup {
    std::array<int, 12> controls;  // 0 ends the list
    bool (*shown)(std::uint32_t kind);
};
const FamilyGroup kFamilyGroups[] = {
    {{1524, kCharSetCombo, 1173, 1174, kCollateCombo, 1522, kEngineCombo}, &nbx::NBXDatabaseMySQL::isMySQLDatabase},
    {{kCollationEdit, 1587, 1588, 1589, 1590, 1591}, &nbx::NBXDatabaseSQLServer::isSQLServerDatabase},
    {{1594, 1593}, &oracleTablespaces},
    {{1602, 1966, 1967, 1605, 1970, 1971, 1606, 1968, kEncodingCombo, 1815, kPadIndexesBox},
     &nbx::NBXDatabaseDB2zOS::isDB2zOSDatabase},
    {{1599, 1600, 1595, kTablespaceSizeCombo, 1597, kInstanceTypeCombo, 1611, kBlockSizeEdit, kUsesOmfBox},
     &nbx::NBXDatabaseOracle::isOracleDatabase},
    {{kAutomaticStorageBox, 1601, kPageSizeEdit}, &db2NotZos},
    {{kAutoFkIndexesBox}, &autoFkIndexesShown},
};

// The combos of the model's default objects: what each lists, the link that
// goes to (and makes) its object, and the change a choice is.
enum class Listed { plainFilegroups, filestreamFilegroups, ofTypes };
struct DefaultObjectRow {
    int combo;
    int link;
    std::uint32_t property;  // what the link shows; on the model unless a filegroup row
    std::array<std::uint32_t, 2> types;
    Listed listed;
    const char* change;
};
const DefaultObjectRow kDefaultObjects[] = {
    {1589, 1588, 734, {kFilegroup, 0}, Listed::plainFilegroups, "Set Default Filegroup"},
    {1591, 1590, 1234, {kFilegroup, 0}, Listed::filestreamFilegroups, "Set Default Filestream Filegroup"},
    {1594, 1593, 426, {kTablespace, 0}, Listed::ofTypes, "Set Default Tablespace"},
    {1600, 1599, 796, {kTablespace, kTablespaceGroup}, Listed::ofTypes, "Set Default Temp Tablespace"},
    {1602, 1966, 951, {kBufferpool, 0}, Listed::ofTypes, "Set Default Bufferpool"},
    {1605, 1967, 1041, {kBufferpool, 0}, Listed::ofTypes, "Set Default Index Bufferpool"},
    {1971, 1970, 1044, {kBufferpool, 0}, Listed::ofTypes, "Set Default LOB Bufferpool"},
    {1606, 1968, 992, {kStorageGroup, 0}, Listed::ofTypes, "Set Default Storage Group"},
};

const DefaultObjectRow* defaultObjectRow(int combo) {
    for (const DefaultObjectRow& row : kDefaultObjects)
        if (row.combo == combo) return &row;
    return nullptr;
}

// A box shows a mix of the edited models as its third state; a click on it
// means on or off for all of them, never the mix.
void settleClickedBox(QCheckBox& box) {
    if (box.checkState() == Qt::PartiallyChecked) box.setCheckState(Qt::Checked);
    box.setTristate(false);
}

// The properties whose change the page shows.
constexpr std::uint32_t kShown[] = {119, 336, 426, 597, 620, 621, 734, 767, 774, 785, 786,
                                    796, 799, 901, 951, 965, 966, 987, 992, 1041, 1044, 1234};

struct BoolBox {
    int control;
    std::uint32_t property;
};
constexpr BoolBox kBoolBoxes[] = {{kUsesOmfBox, 786}, {kAutomaticStorageBox, 965}, {kPadIndexesBox, 987}};
constexpr std::uint32_t kAutoFkIndexes = 799;

bool containsFilestream(const opf::object* o) { return opf::value_of<bool>(*o, kContainsFilestream); }

// The model's children of the row's types, sorted by name ignoring case.
std::vector<opf::object*> listedObjects(const opf::object* model, const DefaultObjectRow& row) {
    std::vector<opf::object*> out;
    for (std::uint32_t type : row.types) {
        if (type == 0) continue;
        std::vector<opf::object*> some;
        nbx::NBXObject::childObjs(model, some, type);
        out.insert(out.end(), some.begin(), some.end());
    }
    if (row.listed != Listed::ofTypes) {
        const bool filestream = row.listed == Listed::filestreamFilegroups;
        std::erase_if(out, [filestream](const opf::object* o) { return containsFilestream(o) != filestream; });
    }
    std::stable_sort(out.begin(), out.end(), [](const opf::object* a, const opf::object* b) {
        return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
    });
    return out;
}

// The object the row's link and combo show: a filegroup row's is the model's
// reference as the library's default rule keeps it.
opf::object* shownDefault(const opf::object* model, const DefaultObjectRow& row) {
    return nbx::NBXObjects::referenceProp({const_cast<opf::object*>(model)}, row.property, nullptr);
}

}  // namespace

CnubixModelDatabasePP::CnubixModelDatabasePP(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 550, "Type") {}

bool CnubixModelDatabasePP::accepts(const opf::object* o) const { return o != nullptr && o->type() == kDatabaseModelType; }

std::span<const FormControl> CnubixModelDatabasePP::formTemplate() const { return kDatabaseForm; }

std::uint32_t CnubixModelDatabasePP::currentKind() const {
    const opf::object* m = modelObject();
    return m != nullptr && m->model() != nullptr ? nbx::NBXModel::databaseType(m->model()) : 0;
}

bool CnubixModelDatabasePP::showsProperty(std::uint32_t propertyId) const {
    return std::find(std::begin(kShown), std::end(kShown), propertyId) != std::end(kShown) ||
           CnubixPropPage::showsProperty(propertyId);
}

void CnubixModelDatabasePP::bindControls() {
    CnubixPropPage::bindControls();
    if (auto* databases = qobject_cast<QComboBox*>(control(kDatabaseCombo))) {
        for (std::uint32_t kind : shell::physicalDatabaseKinds())
            databases->addItem(QString::fromStdString(nbx::NBXDatabase::databaseName(kind)), kind);
        connect(databases, &QComboBox::activated, this, [this, databases](int index) {
            if (!isRefreshing() && index >= 0) changeDatabase(databases->itemData(index).toUInt());
        });
    }
    if (auto* physical = qobject_cast<QRadioButton*>(control(kPhysicalButton)))
        connect(physical, &QRadioButton::clicked, this, [this] {
            if (isRefreshing()) return;
            physicalRequested_ = true;
            enableControls();
        });
    for (auto [id, kind] : {std::pair{kLogicalButton, kLogical}, std::pair{kConceptualButton, kConceptual}})
        if (auto* button = qobject_cast<QRadioButton*>(control(id)))
            connect(button, &QRadioButton::clicked, this, [this, kind = kind] {
                if (!isRefreshing()) changeDatabase(kind);
            });
    // The size edits take only digits and their size letters.
    for (auto [id, pattern] : {std::pair{kBlockSizeEdit, "[0-9KMGT]*"}, std::pair{kPageSizeEdit, "[0-9K]*"}})
        if (auto* edit = qobject_cast<QLineEdit*>(control(id)))
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    if (auto* sizes = qobject_cast<QComboBox*>(control(kTablespaceSizeCombo))) {
        sizes->addItems({"", "BIGFILE", "SMALLFILE"});
    }
    if (auto* schemes = qobject_cast<QComboBox*>(control(kEncodingCombo))) schemes->addItems({"", "ASCII", "EBCDIC", "UNICODE"});
    if (auto* instances = qobject_cast<QComboBox*>(control(kInstanceTypeCombo)))
        instances->addItems({"", "RDBMS", "ASM"});
    for (int id : {kTablespaceSizeCombo, kInstanceTypeCombo, kEncodingCombo})
        if (auto* combo = qobject_cast<QComboBox*>(control(id)))
            connect(combo, &QComboBox::activated, this, [this, id] {
                if (!isRefreshing()) chooseEnumerated(id);
            });
    if (auto* engines = qobject_cast<QComboBox*>(control(kEngineCombo))) {
        if (const opf::object* m = modelObject())
            fillTranslatedComboForObject(*engines, *m, kEngine, currentKind());
        connect(engines, &QComboBox::activated, this, [this, engines](int index) {
            if (isRefreshing() || index < 0) return;
            if (!nbx::NBXObjects::setPropFromTranslatedString(objects(), kEngine, engines->itemText(index).toStdString()))
                refresh(kEngine);
        });
    }
    for (auto [id, property] : {std::pair{kCharSetCombo, kCharacterSet}, std::pair{kCollateCombo, kCollation}})
        if (auto* combo = qobject_cast<QComboBox*>(control(id)))
            connect(combo, &QComboBox::activated, this, [this, combo, property = property](int index) {
                if (isRefreshing() || index < 0) return;
                opf::object* chosen = comboItemObject(*combo, index);
                // Only a character set of the model, or a collation of its
                // character set, as they are now.
                const opf::object* owner =
                    property == kCharacterSet ? modelObject()
                                              : nbx::NBXObjects::referenceProp(objects(), kCharacterSet, nullptr);
                std::vector<opf::object*> offered;
                if (owner != nullptr)
                    nbx::NBXObject::childObjs(owner, offered,
                                              property == kCharacterSet ? kCharSetType : kCollationType);
                if (chosen == nullptr || std::find(offered.begin(), offered.end(), chosen) == offered.end() ||
                    !nbx::NBXObjects::setReferenceProp(objects(), property, chosen))
                    refresh(property);
            });
    for (const DefaultObjectRow& row : kDefaultObjects) {
        if (auto* combo = qobject_cast<QComboBox*>(control(row.combo)))
            connect(combo, &QComboBox::activated, this, [this, id = row.combo] {
                if (!isRefreshing()) chooseDefaultObject(id);
            });
        CnubixHyperlink* link = CnubixHyperlink::attachTo(control(row.link));
        if (link == nullptr) continue;
        link->propertyId = row.property;
        link->createType = row.types[0];
        link->createOwner = modelObject();
        link->objects = objects();
        if (row.listed != Listed::ofTypes) {
            // A new filegroup is made the default on itself: the library's
            // rule points the model at it.
            const bool filestream = row.listed == Listed::filestreamFilegroups;
            link->propertyId = 0;
            link->createdCallback = [filestream](opf::object* made, CnubixHyperlink&) {
                if (filestream && !made->set_property(kContainsFilestream, opf::bool_property(true))) return false;
                return made->set_property(kIsDefault, opf::bool_property(true));
            };
        } else if (row.property == 796) {
            link->createdCallback = [](opf::object* made, CnubixHyperlink&) {
                return made->set_property(kTablespaceKind, opf::int_property(1));  // TEMPORARY
            };
        }
        link->refreshTipText();
    }
}

void CnubixModelDatabasePP::enableControls() {
    const std::uint32_t kind = currentKind();
    if (auto* databases = qobject_cast<QComboBox*>(control(kDatabaseCombo))) {
        const bool open = physicalRequested_ || !isLogicalKind(kind);
        databases->setEnabled(open);
        if (!open) {
            const bool wasRefreshing = isRefreshing();
            setRefreshing(true);
            databases->setCurrentIndex(-1);
            setRefreshing(wasRefreshing);
        }
    }
    // The layout closes up around hidden groups, so shown groups stack in
    // template order under the Model Type box.
    for (const FamilyGroup& group : kFamilyGroups) {
        const bool shown = group.shown(kind);
        for (int id : group.controls)
            if (QWidget* w = id != 0 ? control(id) : nullptr) {
                w->setVisible(shown);
                w->setEnabled(shown);
            }
    }
}

void CnubixModelDatabasePP::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const std::uint32_t kind = currentKind();
    const opf::object* m = modelObject();
    if (objects().size() == 1 && kind != kGenericDatabase) {
        const int checked = physicalRequested_ || !isLogicalKind(kind) ? kPhysicalButton
                            : kind == kLogical                          ? kLogicalButton
                                                                        : kConceptualButton;
        if (auto* button = qobject_cast<QRadioButton*>(control(checked))) button->setChecked(true);
        auto* databases = qobject_cast<QComboBox*>(control(kDatabaseCombo));
        if (databases != nullptr && (propertyId == 0 || propertyId == kCurrentDatabase) && !isLogicalKind(kind))
            databases->setCurrentIndex(databases->findData(kind));
    }
    if (propertyId == 0 || propertyId == kDefaultCollation) showStringProp(kCollationEdit, kDefaultCollation);
    refreshMySql(propertyId);
    refreshDefaultObjects(propertyId);
    for (auto [id, property] : {std::pair{kTablespaceSizeCombo, kTablespaceType}, std::pair{kInstanceTypeCombo, kInstanceType},
                                std::pair{kEncodingCombo, kEncodingScheme}})
        if (propertyId == 0 || propertyId == property)
            if (auto* combo = qobject_cast<QComboBox*>(control(id))) {
                const int value = m->read_property(property) ? opf::value_of<std::int32_t>(*m, property) : 0;
                combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : 0);
            }
    for (const BoolBox& box : kBoolBoxes)
        if (propertyId == 0 || propertyId == box.property) showBoolProp(box.control, box.property, false);
    if (propertyId == 0 || propertyId == kAutoFkIndexes) showBoolProp(kAutoFkIndexesBox, kAutoFkIndexes, false);
    for (auto [id, property] : {std::pair{kBlockSizeEdit, kBlockSize}, std::pair{kPageSizeEdit, kPageSize}})
        if (propertyId == 0 || propertyId == property)
            if (auto* edit = qobject_cast<QLineEdit*>(control(id))) {
                bool differs = false;
                bool has = false;
                const std::string text = nbx::NBXObjects::numericPropString(objects(), property, differs, has, true);
                const QString shown = differs ? QString(multipleText) : QString::fromStdString(text);
                if (edit->text() != shown) edit->setText(shown);
            }
    enableControls();
    setRefreshing(wasRefreshing);
}

void CnubixModelDatabasePP::refreshMySql(std::uint32_t propertyId) {
    const opf::object* m = modelObject();
    if (propertyId == 0 || propertyId == kCharacterSet)
        if (auto* sets = qobject_cast<QComboBox*>(control(kCharSetCombo))) {
            // Character sets show their definition, which says what they hold.
            std::vector<opf::object*> found;
            nbx::NBXObject::childObjs(m, found, kCharSetType);
            std::stable_sort(found.begin(), found.end(), [](const opf::object* a, const opf::object* b) {
                return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
            });
            sets->clear();
            for (opf::object* set : found) {
                const std::string definition = nbx::NBXObject::definition(set);
                sets->addItem(QString::fromStdString(definition.empty() ? opf::object_name(set) : definition),
                              QVariant::fromValue<void*>(set));
            }
            selectComboObject(*sets, nbx::NBXObjects::referenceProp(objects(), kCharacterSet, nullptr));
        }
    if (propertyId == 0 || propertyId == kCharacterSet || propertyId == kCollation)
        if (auto* collations = qobject_cast<QComboBox*>(control(kCollateCombo))) {
            const opf::object* set = nbx::NBXObjects::referenceProp(objects(), kCharacterSet, nullptr);
            if (set != nullptr)
                fillObjectComboOfTypes(*collations, set, {kCollationType}, false, true, false);
            else
                collations->clear();
            selectComboObject(*collations, nbx::NBXObjects::referenceProp(objects(), kCollation, nullptr));
        }
    if (propertyId == 0 || propertyId == kEngine)
        if (auto* engines = qobject_cast<QComboBox*>(control(kEngineCombo))) {
            // The engines of the database the model has now.
            fillTranslatedComboForObject(*engines, *m, kEngine, currentKind());
            bool differs = false;
            const std::string text = nbx::NBXObjects::propAsString(objects(), kEngine, &differs);
            engines->setCurrentIndex(differs ? -1 : engines->findText(QString::fromStdString(text)));
        }
}

void CnubixModelDatabasePP::refreshDefaultObjects(std::uint32_t propertyId) {
    const opf::object* m = modelObject();
    for (const DefaultObjectRow& row : kDefaultObjects) {
        if (propertyId != 0 && propertyId != row.property) continue;
        auto* combo = qobject_cast<QComboBox*>(control(row.combo));
        if (combo == nullptr) continue;
        fillComboObjects(*combo, listedObjects(m, row), true, true, false);
        opf::object* current = shownDefault(m, row);
        selectComboObject(*combo, current);
        if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(row.link))) {
            link->objects = objects();
            link->createOwner = modelObject();
            link->setTargetObject(current);
        }
    }
}

void CnubixModelDatabasePP::changeDatabase(std::uint32_t kind) {
    physicalRequested_ = false;
    opf::object* m = modelObject();
    if (m == nullptr || m->model() == nullptr) return;
    const QPointer<CnubixModelDatabasePP> alive(this);
    // Choosing the kind the model has converts nothing and leaves no change
    // to undo: the shared conversion only opens a change for another kind.
    if (!shell::changeModelDatabase(m->model(), kind)) {
        shell::showMessage(QMessageBox::Warning,
                           "The model could not be changed to " +
                               QString::fromStdString(kind == kLogical      ? std::string("Logical")
                                                      : kind == kConceptual ? std::string("Conceptual")
                                                                            : nbx::NBXDatabase::databaseName(kind)) +
                               ".");
    }
    if (alive.isNull()) return;
    refresh(0);
}

void CnubixModelDatabasePP::chooseDefaultObject(int comboId) {
    const DefaultObjectRow* row = defaultObjectRow(comboId);
    auto* combo = qobject_cast<QComboBox*>(control(comboId));
    opf::object* m = modelObject();
    if (row == nullptr || combo == nullptr || m == nullptr) return;
    opf::object* chosen = comboSelectedData(*combo);
    // The list may predate the object's deletion: only an object the model
    // still lists for the row is chosen.
    const std::vector<opf::object*> listed = listedObjects(m, *row);
    if (chosen == nullptr || std::find(listed.begin(), listed.end(), chosen) == listed.end()) {
        refresh(row->property);
        return;
    }
    opf::transaction_object change(m->model(), row->change);
    // A filegroup is made the default on itself; the library's rule clears
    // the others of its kind and points the model at it.
    const bool set = row->listed == Listed::ofTypes
                         ? m->set_property(row->property, opf::reference_property(chosen))
                         : chosen->set_property(kIsDefault, opf::bool_property(true));
    if (!set || !change.commit()) {
        if (change.is_open()) change.rollback();
        refresh(row->property);
    }
}

void CnubixModelDatabasePP::chooseEnumerated(int comboId) {
    auto* combo = qobject_cast<QComboBox*>(control(comboId));
    opf::object* m = modelObject();
    if (combo == nullptr || m == nullptr) return;
    const int index = combo->currentIndex();
    bool done = false;
    if (comboId == kEncodingCombo) {
        opf::transaction_object change(m->model(), "Set Encoding Scheme");
        done = m->set_property(kEncodingScheme, opf::int_property(std::max(index, 0))) && change.commit();
        if (!done && change.is_open()) change.rollback();
    } else {
        const std::uint32_t property = comboId == kTablespaceSizeCombo ? kTablespaceType : kInstanceType;
        opf::framework& framework = opf::framework::instance();
        done = index <= 0 ? framework.delete_property_in_transaction(m, property)
                          : framework.set_property_in_transaction(m, property, opf::int_property(index));
    }
    if (!done) refresh(0);
}

bool CnubixModelDatabasePP::applyControl(int controlId) {
    switch (controlId) {
    case kCollationEdit: {
        const QString text = qobject_cast<QLineEdit*>(control(controlId))->text();
        if (text == multipleText) return true;
        return text.isEmpty() ? nbx::NBXObjects::deleteProp(objects(), kDefaultCollation)
                              : nbx::NBXObjects::changeProp(objects(), kDefaultCollation,
                                                            opf::string_property(text.toStdString()));
    }
    case kBlockSizeEdit:
    case kPageSizeEdit: {
        auto* edit = qobject_cast<QLineEdit*>(control(controlId));
        if (edit->text() == multipleText) return true;
        if (controlId == kBlockSizeEdit) {
            const QString why = validateKMGTNumber(edit->text());
            if (!why.isEmpty()) {
                shell::showMessage(QMessageBox::Question, why);
                edit->setFocus();
                return false;
            }
        }
        std::string text = edit->text().toStdString();
        const std::uint32_t property = controlId == kBlockSizeEdit ? kBlockSize : kPageSize;
        // A text that is no size is refused with the library's message and
        // the field keeps the focus, so that it can be mended.
        const bool taken = nbx::NBXObjects::setNumericPropFromString(objects(), property, text, true, nbx::NBXObjects::no_limit,
                                                                     nbx::NBXObjects::no_limit, nullptr, 0,
                                                                     0, nullptr);
        if (!taken) edit->setFocus();
        return taken;
    }
    case kAutoFkIndexesBox: {
        auto* box = qobject_cast<QCheckBox*>(control(controlId));
        settleClickedBox(*box);
        applyAutoCreateFkIndexes(box->checkState() != Qt::Unchecked);
        return true;
    }
    default: break;
    }
    for (const BoolBox& b : kBoolBoxes)
        if (b.control == controlId) {
            auto* box = qobject_cast<QCheckBox*>(control(controlId));
            settleClickedBox(*box);
            return nbx::NBXObjects::setBoolProp(objects(), b.property, box->checkState() != Qt::Unchecked, true, false);
        }
    return CnubixPropPage::applyControl(controlId);
}

void CnubixModelDatabasePP::applyAutoCreateFkIndexes(bool checked) {
    opf::object* m = modelObject();
    if (m == nullptr) return;
    opf::transaction_object change(m->model(), "Set Auto Create FK Indexes");
    if (checked) {
        const QMessageBox::StandardButton answer =
            shell::showMessage(QMessageBox::Warning, "Would you like to create FK Indexes for all existing relations?",
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
            change.rollback();
            refresh(kAutoFkIndexes);
            return;
        }
        if (answer == QMessageBox::Yes && !nbx::NBXForeignKeyIndexes::createMissing(m->model())) {
            change.rollback();
            refresh(0);
            return;
        }
    }
    if (!nbx::NBXObjects::setBoolProp(objects(), kAutoFkIndexes, checked, true, false) || !change.commit()) {
        if (change.is_open()) change.rollback();
        refresh(0);
    }
}


}  // namespace qm::pages
