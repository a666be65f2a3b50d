#include "type_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <array>
#include <functional>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/user_types.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"
#include "owner_links.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
using Kind = nbx::NBXUserTypes::Kind;
constexpr int typeOutside = widgets::DialogForm::outside;

constexpr int kKindLabel = 1053;
constexpr int kSizeLabel = 1197;
constexpr int kGenerateAsGroup = 1551;
constexpr int kInlineRadio = 1235, kDistinctRadio = 1227, kAddTypeRadio = 1228;
// SQL Server: a table Type's table, an external Type's assembly and class.
constexpr int kTypeTableLink = 1118;
constexpr int kAssemblyLink = 1173, kAssemblyCombo = 1047;
constexpr int kClassLabel = 1549, kClassEdit = 1548;
constexpr std::uint32_t kTypeTableType = 302;
constexpr std::uint32_t kAssemblyType = 188;
constexpr std::uint32_t kAssembly = 714;
constexpr std::uint32_t kClass = 715;
// DB2: the inline length, two flags and three texts of structured Types.
constexpr int kInlineLengthEdit = 1655;
constexpr std::uint32_t kInlineLength = 856;
struct Db2Flag {
    int box;
    std::uint32_t property;
};
constexpr Db2Flag kDb2Flags[] = {{1604, 869}, {1605, 870}};
struct Db2Text {
    int label, edit;
    std::uint32_t property;
};
constexpr Db2Text kDb2Texts[] = {{1671, 1670, 871}, {1672, 1673, 872}, {1676, 1677, 873}};
// SQL Server: the default and the rule bound to an alias Type, each with its
// "for future use only" flag; a new one made through the link generates as
// a default or rule.
struct BoundTemplate {
    int link, combo, futureBox;
    std::uint32_t property, futureProperty, templateType, generatesAs;
};
constexpr BoundTemplate kBoundTemplates[] = {{1008, 1471, 1148, 682, 718, 73, 723}, {1009, 1015, 1147, 202, 719, 190, 722}};
constexpr std::uint32_t kTypeKind = 227;
constexpr std::uint32_t kNotInstantiable = 228;
constexpr std::uint32_t kFinal = 229;
constexpr std::uint32_t kExtends = 239;
constexpr std::uint32_t kVarrayLength = 240;
constexpr std::uint32_t kGenerateAs = 711;

constexpr FormControl kTypeNameLabel = {1169, FormKind::label, "&Name:", typeOutside, 0};
constexpr FormControl kTypeNameEdit = {control::name, FormKind::edit, "", typeOutside, 0};
constexpr FormControl kTypeSchemaLink = {1217, FormKind::link, "&Schema:", typeOutside, 1};
constexpr FormControl kTypeSchemaCombo = {1018, FormKind::combo, "", typeOutside, 1};
constexpr FormControl kKindChoice = {CPPType::kindCombo, FormKind::combo, "", typeOutside, 2};
constexpr FormControl kSizeLabelRow = {kSizeLabel, FormKind::label, "&Size:", typeOutside, 3};
constexpr FormControl kSizeEditRow = {CPPType::sizeEdit, FormKind::edit, "", typeOutside, 3};
constexpr FormControl kDatatypeCombo = {1042, FormKind::combo, "", typeOutside, 4};
constexpr FormControl kTypeLengthRow[] = {{1043, FormKind::label, "&Len:", typeOutside, 5},
                                   {CnubixDatatypePP::lengthEdit, FormKind::edit, "", typeOutside, 5}};
constexpr FormControl kTypePrecisionRow[] = {{1045, FormKind::label, "Precis:", typeOutside, 6},
                                      {CnubixDatatypePP::precisionEdit, FormKind::edit, "", typeOutside, 6}};
constexpr FormControl kTypeScaleRow[] = {{1208, FormKind::label, "Scale:", typeOutside, 7},
                                  {CnubixDatatypePP::scaleEdit, FormKind::edit, "", typeOutside, 7}};
constexpr FormControl kExtendsCombo = {CPPType::extendsCombo, FormKind::combo, "", typeOutside, 9};
constexpr FormControl kFinalBox = {CPPType::finalBox, FormKind::check, "&Final", typeOutside, 10};
constexpr FormControl kInstantiableBox = {CPPType::instantiableBox, FormKind::check, "&Instantiable", typeOutside, 11};
constexpr FormControl kGenerateAsBox = {kGenerateAsGroup, FormKind::group, "Generate As", typeOutside, 8};
constexpr FormControl kTypeGenerateBox = {control::generate, FormKind::check, "&Generate", typeOutside, 13};

constexpr auto kOtherType = std::to_array<FormControl>({
    kTypeNameLabel, kTypeNameEdit,
    {kKindLabel, FormKind::label, "Type:", typeOutside, 2}, kKindChoice,
    {1171, FormKind::label, "Datatype:", typeOutside, 4}, kDatatypeCombo,
    kTypeLengthRow[0], kTypeLengthRow[1], kTypeScaleRow[0], kTypeScaleRow[1], kTypePrecisionRow[0], kTypePrecisionRow[1],
    {CPPType::extendsLink, FormKind::link, "&Extends:", typeOutside, 9}, kExtendsCombo,
    kFinalBox,
});

constexpr auto kOracleType = std::to_array<FormControl>({
    kTypeNameLabel, kTypeNameEdit,
    {1217, FormKind::link, "&Owner:", typeOutside, 1}, kTypeSchemaCombo,
    {kKindLabel, FormKind::label, "Type:", typeOutside, 2}, kKindChoice,
    kSizeLabelRow, kSizeEditRow,
    {1171, FormKind::label, "Datatype:", typeOutside, 4}, kDatatypeCombo,
    kTypeLengthRow[0], kTypeLengthRow[1], kTypeScaleRow[0], kTypeScaleRow[1], kTypePrecisionRow[0], kTypePrecisionRow[1],
    {1603, FormKind::check, "CHAR", typeOutside, 5},
    {CPPType::extendsLink, FormKind::link, "&Extends:", typeOutside, 9}, kExtendsCombo,
    kFinalBox, kInstantiableBox, kTypeGenerateBox,
});

constexpr auto kSqlServerType = std::to_array<FormControl>({
    kTypeNameLabel, kTypeNameEdit, kTypeSchemaLink, kTypeSchemaCombo,
    {kKindLabel, FormKind::label, "Type:", typeOutside, 2}, kKindChoice,
    kGenerateAsBox,
    {kDistinctRadio, FormKind::radio, "CREATE TYPE", kGenerateAsGroup, 0},
    {kAddTypeRadio, FormKind::radio, "sp_addtype", kGenerateAsGroup, 0},
    {kInlineRadio, FormKind::radio, "&Inline", kGenerateAsGroup, 0},
    {1171, FormKind::label, "Datatype:", typeOutside, 4}, kDatatypeCombo,
    kTypeLengthRow[0], kTypeLengthRow[1], kTypePrecisionRow[0], kTypePrecisionRow[1], kTypeScaleRow[0], kTypeScaleRow[1],
    {1193, FormKind::check, "N&OT NULL", typeOutside, 12},
    {CPPType::extendsLink, FormKind::link, "&Extends:", typeOutside, 9}, kExtendsCombo,
    {kTypeTableLink, FormKind::link, "Type Table", typeOutside, 14},
    {kAssemblyLink, FormKind::link, "Assembly:", typeOutside, 15},
    {kAssemblyCombo, FormKind::combo, "", typeOutside, 15},
    {kClassLabel, FormKind::label, "Class:", typeOutside, 16},
    {kClassEdit, FormKind::edit, "", typeOutside, 16},
    {kBoundTemplates[0].link, FormKind::link, "&Default:", typeOutside, 17},
    {kBoundTemplates[0].combo, FormKind::combo, "", typeOutside, 17},
    {kBoundTemplates[0].futureBox, FormKind::triCheck, "&Future Only", typeOutside, 18},
    {kBoundTemplates[1].link, FormKind::link, "&Rule:", typeOutside, 19},
    {kBoundTemplates[1].combo, FormKind::combo, "", typeOutside, 19},
    {kBoundTemplates[1].futureBox, FormKind::triCheck, "&Future Only", typeOutside, 20},
    kTypeGenerateBox,
});

constexpr auto kDb2Type = std::to_array<FormControl>({
    kTypeNameLabel, kTypeNameEdit, kTypeSchemaLink, kTypeSchemaCombo,
    {kKindLabel, FormKind::label, "Type's Type:", typeOutside, 2}, kKindChoice,
    kSizeLabelRow, kSizeEditRow,
    {1171, FormKind::label, "Type:", typeOutside, 4}, kDatatypeCombo,
    kTypeLengthRow[0], kTypeLengthRow[1], kTypePrecisionRow[0], kTypePrecisionRow[1], kTypeScaleRow[0], kTypeScaleRow[1],
    {CPPType::extendsLink, FormKind::link, "&Under:", typeOutside, 9}, kExtendsCombo,
    kGenerateAsBox,
    {kInlineRadio, FormKind::radio, "&Inline Alias", kGenerateAsGroup, 0},
    {kDistinctRadio, FormKind::radio, "&Distinct", kGenerateAsGroup, 0},
    kFinalBox, kInstantiableBox,
    {1653, FormKind::label, "&Inline Length:", typeOutside, 14},
    {kInlineLengthEdit, FormKind::edit, "", typeOutside, 14},
    {1604, FormKind::triCheck, "&Without Comparisons", typeOutside, 15},
    {1605, FormKind::triCheck, "With &Function Access", typeOutside, 16},
    {1671, FormKind::label, "Ref Using:", typeOutside, 17},
    {1670, FormKind::edit, "", typeOutside, 17},
    {1672, FormKind::label, "Cast Source As Ref With:", typeOutside, 18},
    {1673, FormKind::edit, "", typeOutside, 18},
    {1676, FormKind::label, "Cast Ref As Source With:", typeOutside, 19},
    {1677, FormKind::edit, "", typeOutside, 19},
    kTypeGenerateBox,
});

constexpr auto kDb2zOSType = std::to_array<FormControl>({
    kTypeNameLabel, kTypeNameEdit, kTypeSchemaLink, kTypeSchemaCombo,
    {kKindLabel, FormKind::label, "Type's Type:", typeOutside, 2}, kKindChoice,
    kGenerateAsBox,
    {kInlineRadio, FormKind::radio, "&Inline Alias", kGenerateAsGroup, 0},
    {kDistinctRadio, FormKind::radio, "&Distinct", kGenerateAsGroup, 0},
    {1171, FormKind::label, "&Type:", typeOutside, 4}, kDatatypeCombo,
    kTypeLengthRow[0], kTypeLengthRow[1], kTypeScaleRow[0], kTypeScaleRow[1], kTypePrecisionRow[0], kTypePrecisionRow[1],
    {1761, FormKind::label, "For:", typeOutside, 5},
    {1760, FormKind::combo, "", typeOutside, 5},
    {1762, FormKind::label, "Data", typeOutside, 5},
    kTypeGenerateBox,
});

// PostgreSQL's Type: every control bound by the engine.
constexpr int kPgKinds = 1857;
constexpr auto kPostgreSqlType = std::to_array<FormControl>({
    kTypeNameLabel, kTypeNameEdit, kTypeSchemaLink, kTypeSchemaCombo,
    {1318, FormKind::label, "&Owner:", typeOutside, 2},
    {1905, FormKind::combo, "", typeOutside, 2},
    {kPgKinds, FormKind::group, "Type", typeOutside, 3},
    {1152, FormKind::radio, "&Alias", kPgKinds, 0},
    {2528, FormKind::radio, "&Base", kPgKinds, 0},
    {1156, FormKind::radio, "E&xternal", kPgKinds, 0},
    {1154, FormKind::radio, "&Composite", kPgKinds, 1},
    {1155, FormKind::radio, "&Enumerated", kPgKinds, 1},
    {1859, FormKind::label, "", typeOutside, 4},
    {1171, FormKind::label, "Datatype:", typeOutside, 5}, {1042, FormKind::combo, "", typeOutside, 5},
    {1043, FormKind::label, "&Len:", typeOutside, 6}, {CnubixDatatypePP::lengthEdit, FormKind::edit, "", typeOutside, 6},
    {1045, FormKind::label, "Precis:", typeOutside, 7},
    {CnubixDatatypePP::precisionEdit, FormKind::edit, "", typeOutside, 7},
    {1208, FormKind::label, "Scale:", typeOutside, 8}, {CnubixDatatypePP::scaleEdit, FormKind::edit, "", typeOutside, 8},
    {1860, FormKind::label, "&Input:", typeOutside, 9}, {1019, FormKind::combo, "", typeOutside, 9},
    {1861, FormKind::label, "&Output:", typeOutside, 10}, {1020, FormKind::combo, "", typeOutside, 10},
    {1862, FormKind::label, "&Receive:", typeOutside, 11}, {1021, FormKind::combo, "", typeOutside, 11},
    {1863, FormKind::label, "&Send:", typeOutside, 12}, {1022, FormKind::combo, "", typeOutside, 12},
    {1864, FormKind::label, "&Mod In:", typeOutside, 13}, {1023, FormKind::combo, "", typeOutside, 13},
    {1865, FormKind::label, "&Mod Out:", typeOutside, 14}, {2124, FormKind::combo, "", typeOutside, 14},
    {1866, FormKind::label, "&Analyze:", typeOutside, 15}, {2125, FormKind::combo, "", typeOutside, 15},
    {1868, FormKind::label, "In&ternal Length:", typeOutside, 16}, {1867, FormKind::editCombo, "", typeOutside, 16},
    {1874, FormKind::check, "&Passed By Value", typeOutside, 17},
    {1869, FormKind::label, "Alignement:", typeOutside, 18}, {1870, FormKind::edit, "", typeOutside, 18},
    {1871, FormKind::label, "Storage:", typeOutside, 19}, {1941, FormKind::combo, "", typeOutside, 19},
    {1872, FormKind::label, "Default:", typeOutside, 20}, {1671, FormKind::edit, "", typeOutside, 20},
    {1218, FormKind::label, "&Element:", typeOutside, 21}, {2126, FormKind::combo, "", typeOutside, 21},
    {1873, FormKind::label, "Delimiter:", typeOutside, 22}, {1672, FormKind::edit, "", typeOutside, 22},
    kTypeGenerateBox,
});

// The kinds the combo offers, in the combo's order, with the database's names.
struct KindChoice {
    Kind kind;
    QString text;
};

std::vector<KindChoice> kindChoices(Kind current, std::uint32_t db) {
    if (current == Kind::scalar) return {{Kind::scalar, "Scaler"}};
    const bool db2 = nbx::NBXDatabaseDB2::isDB2Database(db) || nbx::NBXDatabaseDB2zOS::isDB2zOSDatabase(db);
    const bool oracle = nbx::NBXDatabaseOracle::isOracleDatabase(db);
    std::vector<KindChoice> out{{Kind::undefined, "Undefined"},
                                {Kind::alias, db2 ? "Alias/Distinct" : "Alias"},
                                {Kind::object, db2 ? "Structured" : (oracle ? "Object" : "Composite")}};
    if (nbx::NBXDatabase::supportsArrayTypes(db)) out.push_back({Kind::varray, db2 ? "Array" : "Varray"});
    if (nbx::NBXDatabase::supportsExternalTypes(db)) out.push_back({Kind::external, "External"});
    out.push_back({Kind::table, "Table"});
    return out;
}

void showControl(QWidget* w, bool shown) {
    if (w == nullptr) return;
    w->setVisible(shown);
    w->setEnabled(shown);
}

}  // namespace

std::span<const FormControl> typeForm(int templateId) {
    switch (templateId) {
    case CPPType::otherTemplate: return kOtherType;
    case CPPType::sqlServerTemplate: return kSqlServerType;
    case CPPType::oracleTemplate: return kOracleType;
    case CPPType::db2Template: return kDb2Type;
    case CPPType::db2zOSTemplate: return kDb2zOSType;
    case CPPType::postgreSqlTemplate: return kPostgreSqlType;
    default: return {};
    }
}

CPPType::CPPType(CnubixPropSheet* sheet, int templateId) : CnubixDatatypePP(sheet, templateId, "Type") {}

bool CPPType::accepts(const opf::object* o) const { return o != nullptr && o->type() == nbx::meta_type::type; }

std::span<const FormControl> CPPType::formTemplate() const { return typeForm(templateId()); }

bool CPPType::bindsThroughEngine(int controlId) const {
    if (!ownsControls()) return true;
    switch (controlId) {
    case kindCombo:
    case extendsCombo:
    case extendsLink:
    case finalBox:
    case instantiableBox:
    case sizeEdit:
    case kGenerateAsGroup:
    case kInlineRadio:
    case kDistinctRadio:
    case kAddTypeRadio:
    case kTypeTableLink:
    case kAssemblyLink:
    case kAssemblyCombo:
    case kClassLabel:
    case kClassEdit: return false;
    default: break;
    }
    for (const BoundTemplate& bound : kBoundTemplates)
        if (bound.link == controlId || bound.combo == controlId || bound.futureBox == controlId) return false;
    // DB2's own controls share ids with other databases' bound ones.
    if (controlId == kInlineLengthEdit || controlId == 1653) return false;
    for (const Db2Flag& flag : kDb2Flags)
        if (flag.box == controlId) return false;
    for (const Db2Text& text : kDb2Texts)
        if (text.label == controlId || text.edit == controlId) return false;
    return true;
}

void CPPType::bindControls() {
    CnubixDatatypePP::bindControls();
    setTabImageOfFirstType();
    object_types::limitName(*this, nbx::meta_type::type);
    if (!ownsControls()) return;
    if (auto* kinds = qobject_cast<QComboBox*>(control(kindCombo)))
        connect(kinds, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyKind();
        });
    if (auto* supertypes = qobject_cast<QComboBox*>(control(extendsCombo)))
        connect(supertypes, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applySupertype();
        });
    for (int id : {finalBox, instantiableBox})
        if (auto* box = qobject_cast<QCheckBox*>(control(id)))
            connect(box, &QCheckBox::clicked, this, [this, id] {
                if (!isRefreshing()) applyFlag(id);
            });
    if (auto* size = qobject_cast<QLineEdit*>(control(sizeEdit))) {
        connect(size, &QLineEdit::textEdited, this, [this] {
            if (!isRefreshing() && !isEditing()) setEditing(true);
        });
        connect(size, &QLineEdit::editingFinished, this, [this] {
            if (!isRefreshing() && isEditing()) applySize();
        });
    }
    const struct {
        int radio;
        std::int16_t value;
    } generateAs[] = {{kInlineRadio, 0}, {kDistinctRadio, 1}, {kAddTypeRadio, 2}};
    for (const auto& choice : generateAs)
        if (auto* radio = qobject_cast<QRadioButton*>(control(choice.radio)))
            connect(radio, &QRadioButton::clicked, this, [this, value = choice.value] {
                if (!isRefreshing()) applyGenerateAs(value);
            });
    if (auto* assemblies = qobject_cast<QComboBox*>(control(kAssemblyCombo)))
        connect(assemblies, &QComboBox::activated, this, [this, assemblies] {
            if (!isRefreshing() && !nbx::NBXObjects::setReferenceProp(objects(), kAssembly, comboSelectedData(*assemblies)))
                refresh(kAssembly);
        });
    if (auto* className = qobject_cast<QLineEdit*>(control(kClassEdit))) {
        connect(className, &QLineEdit::textEdited, this, [this] {
            if (!isRefreshing() && !isEditing()) setEditing(true);
        });
        connect(className, &QLineEdit::editingFinished, this, [this, className] {
            if (isRefreshing() || !isEditing()) return;
            setEditing(false);
            const std::string text = className->text().trimmed().toStdString();
            // An emptied class is no class, never an empty one.
            const bool done = text.empty() ? !nbx::NBXObjects::hasLocalProperty(objects(), kClass) ||
                                                 nbx::NBXObjects::deleteProp(objects(), kClass)
                                           : nbx::NBXObjects::changeProp(objects(), kClass, opf::string_property(text));
            if (!done) refresh(kClass);
        });
    }
    bindDb2Controls();
    for (const BoundTemplate& bound : kBoundTemplates) {
        if (auto* combo = qobject_cast<QComboBox*>(control(bound.combo)))
            connect(combo, &QComboBox::activated, this, [this, combo, property = bound.property] {
                if (!isRefreshing() && !nbx::NBXObjects::setReferenceProp(objects(), property, comboSelectedData(*combo)))
                    refresh(property);
            });
        object_types::connectFlag(*this, bound.futureBox, bound.futureProperty);
    }
    // SQL Server Azure has no sp_addtype.
    if (firstObject() != nullptr && nbx::NBXObject::isSQLServerAzure(firstObject())) showControl(control(kAddTypeRadio), false);
}

void CPPType::bindDb2Controls() {
    // A text edit applies once it is left: an emptied text deletes its property.
    const auto watch = [this](int editId, const std::function<bool(const std::string&)>& apply) {
        auto* edit = qobject_cast<QLineEdit*>(control(editId));
        if (edit == nullptr) return;
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (!isRefreshing() && !isEditing()) setEditing(true);
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, apply] {
            if (isRefreshing() || !isEditing()) return;
            setEditing(false);
            if (!apply(edit->text().trimmed().toStdString())) refresh(0);
        });
    };
    const auto textApply = [this](std::uint32_t property) {
        return [this, property](const std::string& text) {
            if (text.empty())
                return !nbx::NBXObjects::hasLocalProperty(objects(), property) ||
                       nbx::NBXObjects::deleteProp(objects(), property);
            return nbx::NBXObjects::changeProp(objects(), property, opf::string_property(text));
        };
    };
    for (const Db2Text& text : kDb2Texts) watch(text.edit, textApply(text.property));
    if (auto* inlineLength = qobject_cast<QLineEdit*>(control(kInlineLengthEdit))) {
        inlineLength->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), inlineLength));
        watch(kInlineLengthEdit, [this](const std::string& typed) {
            std::string text = typed;
            if (text.empty())
                return !nbx::NBXObjects::hasLocalProperty(objects(), kInlineLength) ||
                       nbx::NBXObjects::deleteProp(objects(), kInlineLength);
            return nbx::NBXObjects::setNumericPropFromString(objects(), kInlineLength, text, false,
                                                             nbx::NBXObjects::no_limit, nbx::NBXObjects::no_limit,
                                                             nullptr, 0, 0, nullptr);
        });
    }
    for (const Db2Flag& flag : kDb2Flags) object_types::connectFlag(*this, flag.box, flag.property);
}

void CPPType::refreshDb2Controls(std::uint32_t p) {
    for (const Db2Text& text : kDb2Texts)
        if (auto* edit = qobject_cast<QLineEdit*>(control(text.edit)); edit != nullptr && (p == 0 || p == text.property)) {
            bool differs = false;
            const std::string value = nbx::NBXObjects::stringProp(objects(), text.property, &differs);
            edit->setText(differs ? QString() : QString::fromStdString(value));
        }
    if (auto* edit = qobject_cast<QLineEdit*>(control(kInlineLengthEdit)); edit != nullptr && (p == 0 || p == kInlineLength)) {
        bool differs = false;
        bool has = false;
        const std::string value = nbx::NBXObjects::numericPropString(objects(), kInlineLength, differs, has, false);
        edit->setText(differs || !has ? QString() : QString::fromStdString(value));
    }
    for (const Db2Flag& flag : kDb2Flags)
        if (p == 0 || p == flag.property) object_types::showFlag(*this, flag.box, flag.property);
}

void CPPType::fillKinds() {
    auto* combo = qobject_cast<QComboBox*>(control(kindCombo));
    if (combo == nullptr) return;
    const Kind current = nbx::NBXUserTypes::kind(firstObject());
    combo->clear();
    for (const KindChoice& choice : kindChoices(current, dbmsType()))
        combo->addItem(choice.text, static_cast<int>(choice.kind));
    combo->setCurrentIndex(combo->findData(static_cast<int>(current)));
}

void CPPType::fillSupertypes() {
    auto* combo = qobject_cast<QComboBox*>(control(extendsCombo));
    opf::object* type = firstObject();
    if (combo == nullptr || type->model() == nullptr) return;
    // Object Types that are not final and do not use this Type (which would make a circle).
    std::vector<opf::object*> candidates;
    for (opf::object* child : type->model()->as_object()->children())
        if (child != type && child->state() == opf::state_normal && child->type() == nbx::meta_type::type &&
            nbx::NBXUserTypes::kind(child) == Kind::object && !nbx::NBXUserTypes::isFinal(child) &&
            !nbx::NBXUserTypes::usesType(child, type))
            candidates.push_back(child);
    std::stable_sort(candidates.begin(), candidates.end(), [](const opf::object* a, const opf::object* b) {
        return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
    });
    fillComboObjects(*combo, candidates, false, true, true);
    opf::object* supertype = nbx::NBXUserTypes::supertype(type);
    if (supertype == nullptr)
        combo->setCurrentIndex(findComboItemByText(*combo, kNoneItemText));
    else
        selectComboObject(*combo, supertype);
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(extendsLink))) {
        // A new supertype is an object Type under the model.
        link->createType = nbx::meta_type::type;
        link->createOwner = type->model()->as_object();
        link->propertyId = kExtends;
        link->objects = objects();
        link->createdCallback = [](opf::object* made, CnubixHyperlink&) {
            return made->set_property(kTypeKind, opf::int_property(Kind::object));
        };
        link->setTargetObject(supertype);
        link->refreshTipText();
    }
}

void CPPType::refresh(std::uint32_t p) {
    if (firstObject() == nullptr || form() == nullptr) return;
    CnubixDatatypePP::refresh(p);
    if (!ownsControls()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    opf::object* type = firstObject();
    if (p == 0 || p == property::name) object_types::showName(*this);
    if (p == 0 || p == kTypeKind) fillKinds();
    const Kind kind = nbx::NBXUserTypes::kind(type);
    if (kind == Kind::object && (p == 0 || p == kTypeKind || p == kExtends || p == kFinal || p == kNotInstantiable)) {
        fillSupertypes();
        if (auto* box = qobject_cast<QCheckBox*>(control(finalBox))) box->setChecked(nbx::NBXUserTypes::isFinal(type));
        if (auto* box = qobject_cast<QCheckBox*>(control(instantiableBox)))
            box->setChecked(nbx::NBXUserTypes::isInstantiable(type));
    }
    if (auto* size = qobject_cast<QLineEdit*>(control(sizeEdit)); size != nullptr && (p == 0 || p == kVarrayLength))
        size->setText(QString::fromStdString(nbx::NBXUserTypes::varrayLength(type)));
    if (p == 0 || p == kGenerateAs) {
        const std::int16_t generateAs = nbx::NBXObject::shortProp(type, kGenerateAs, 0);
        const struct {
            int radio;
            std::int16_t value;
        } radios[] = {{kInlineRadio, 0}, {kDistinctRadio, 1}, {kAddTypeRadio, 2}};
        for (const auto& r : radios)
            if (auto* radio = qobject_cast<QRadioButton*>(control(r.radio))) radio->setChecked(generateAs == r.value);
    }
    refreshSqlServerControls(p);
    refreshDb2Controls(p);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPType::refreshSqlServerControls(std::uint32_t p) {
    opf::object* type = firstObject();
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kTypeTableLink)); link != nullptr && p == 0) {
        link->setTargetObject(type->child_at(kTypeTableType, 0));
        link->refreshTipText();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control(kAssemblyCombo)); combo != nullptr && (p == 0 || p == kAssembly)) {
        opf::object* root = type->model()->as_object();
        fillObjectComboOfTypes(*combo, root, {kAssemblyType}, false, true, true);
        bool differs = false;
        opf::object* assembly = nbx::NBXObjects::referenceProp(objects(), kAssembly, &differs);
        if (differs)
            combo->setCurrentIndex(-1);
        else
            combo->setCurrentIndex(assembly != nullptr ? findComboItemByData(*combo, assembly)
                                                       : findComboItemByText(*combo, kNoneItemText));
        if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kAssemblyLink))) {
            link->createType = kAssemblyType;
            link->createOwner = root;
            link->propertyId = kAssembly;
            link->objects = objects();
            link->setTargetObject(differs ? nullptr : assembly);
            link->refreshTipText();
        }
    }
    for (const BoundTemplate& bound : kBoundTemplates) {
        auto* combo = qobject_cast<QComboBox*>(control(bound.combo));
        if (combo == nullptr) continue;
        if (p == 0 || p == bound.property) {
            opf::object* root = type->model()->as_object();
            // Only the templates that generate as a default (or rule) can be bound.
            std::vector<opf::object*> candidates;
            for (opf::object* child : root->children())
                if (child->type() == bound.templateType && child->state() == opf::state_normal &&
                    nbx::NBXObject::boolProp(child, bound.generatesAs, false))
                    candidates.push_back(child);
            std::stable_sort(candidates.begin(), candidates.end(), [](const opf::object* a, const opf::object* b) {
                return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
            });
            fillComboObjects(*combo, candidates, false, true, false);
            bool differs = false;
            opf::object* chosen = nbx::NBXObjects::referenceProp(objects(), bound.property, &differs);
            combo->setCurrentIndex(differs || chosen == nullptr ? -1 : findComboItemByData(*combo, chosen));
            if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(bound.link))) {
                link->createType = bound.templateType;
                link->createOwner = root;
                link->propertyId = bound.property;
                link->objects = objects();
                link->createdCallback = [generatesAs = bound.generatesAs](opf::object* made, CnubixHyperlink&) {
                    return made->set_property(generatesAs, opf::bool_property(true));
                };
                link->setTargetObject(differs ? nullptr : chosen);
                link->refreshTipText();
            }
        }
        if (p == 0 || p == bound.futureProperty) object_types::showFlag(*this, bound.futureBox, bound.futureProperty);
    }
    if (auto* className = qobject_cast<QLineEdit*>(control(kClassEdit)); className != nullptr && (p == 0 || p == kClass)) {
        bool differs = false;
        const std::string text = nbx::NBXObjects::stringProp(objects(), kClass, &differs);
        className->setText(differs ? QString() : QString::fromStdString(text));
    }
}

void CPPType::enableControls() {
    opf::object* type = firstObject();
    if (type == nullptr || form() == nullptr || !ownsControls()) return;
    const bool fixed = nbx::NBXObject::builtin(type) || nbx::NBXUserTypes::isInternal(type);
    const Kind kind = nbx::NBXUserTypes::kind(type);
    for (int id : {control::name, 1169, 1018, 1217})
        if (QWidget* w = control(id)) w->setEnabled(!fixed && (id != control::name || objects().size() == 1));
    for (int id : {kindCombo, kKindLabel}) showControl(control(id), !fixed);
    for (int id : {kSizeLabel, sizeEdit}) showControl(control(id), !fixed && kind == Kind::varray);
    for (int id : {kGenerateAsGroup, kInlineRadio, kDistinctRadio}) showControl(control(id), kind == Kind::alias);
    showControl(control(kAddTypeRadio), kind == Kind::alias && !nbx::NBXObject::isSQLServerAzure(type));
    for (int id : {extendsCombo, extendsLink, finalBox, instantiableBox}) showControl(control(id), kind == Kind::object);
    // SQL Server: a table Type is its table, with no datatype; an external Type names its assembly and class.
    if (control(kTypeTableLink) != nullptr) {
        showControl(control(kTypeTableLink), kind == Kind::table);
        for (int id : {kAssemblyLink, kAssemblyCombo, kClassLabel, kClassEdit})
            showControl(control(id), kind == Kind::external);
        if (kind == Kind::table)
            for (int id : {1042, 1171, 1043, lengthEdit, 1045, precisionEdit, 1208, scaleEdit}) showControl(control(id), false);
    }
    const auto allowed = [this](std::uint32_t property) {
        return std::all_of(objects().begin(), objects().end(), [property](const opf::object* o) {
            return nbx::NBXUserTypes::allowsPropToBeSet(o, property);
        });
    };
    for (const BoundTemplate& bound : kBoundTemplates) {
        for (int id : {bound.link, bound.combo}) showControl(control(id), allowed(bound.property));
        if (QWidget* box = control(bound.futureBox)) {
            box->setVisible(allowed(bound.property));
            box->setEnabled(allowed(bound.futureProperty));
        }
    }
    // DB2: each of its controls where the Types allow its property.
    for (int id : {1653, kInlineLengthEdit}) showControl(control(id), allowed(kInlineLength));
    for (const Db2Flag& flag : kDb2Flags) showControl(control(flag.box), allowed(flag.property));
    for (const Db2Text& text : kDb2Texts)
        for (int id : {text.label, text.edit}) showControl(control(id), allowed(text.property));
    // Character semantics belong to the datatype, where the Type has one.
    if (QWidget* charBox = control(1603); charBox != nullptr && control(1042) != nullptr)
        charBox->setVisible(!control(1042)->isHidden());
    // An inline alias is no object of its own: nothing to generate.
    if (QWidget* generate = control(control::generate)) {
        const bool inlineAlias = kind == Kind::alias && nbx::NBXObject::shortProp(type, kGenerateAs, 0) == 0;
        const bool shown = kind != Kind::undefined && kind != Kind::scalar && !inlineAlias;
        generate->setVisible(shown);
        generate->setEnabled(shown && nbx::NBXUserTypes::allowsPropToBeSet(type, property::generate));
    }
}

void CPPType::applyKind() {
    auto* combo = qobject_cast<QComboBox*>(control(kindCombo));
    if (combo == nullptr || combo->currentIndex() < 0) return;
    const std::int32_t chosen = combo->currentData().toInt();
    if (chosen == nbx::NBXUserTypes::kind(firstObject())) return;
    if (!nbx::NBXObjects::changeProp(objects(), kTypeKind, opf::int_property(chosen))) refresh(kTypeKind);
    // The kind decides every group of the page.
    refresh(0);
}

void CPPType::applySupertype() {
    auto* combo = qobject_cast<QComboBox*>(control(extendsCombo));
    opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr) return;
    opf::object* chosen = comboSelectedData(*combo);
    if (chosen == nbx::NBXUserTypes::supertype(first)) return;
    opf::transaction_object change(first->model(), "Change Extends Type");
    bool done = true;
    for (opf::object* type : objects())
        done = done && (chosen != nullptr ? type->set_property(kExtends, opf::reference_property(chosen))
                                          : !type->has_local_property(kExtends) || type->delete_property(kExtends));
    if (!done || !change.commit()) {
        change.rollback();
        // The combo shows the supertype the Type kept.
        refresh(kExtends);
    }
}

void CPPType::applyFlag(int controlId) {
    auto* box = qobject_cast<QCheckBox*>(control(controlId));
    opf::object* first = firstObject();
    if (box == nullptr || first == nullptr) return;
    const bool finalFlag = controlId == finalBox;
    opf::transaction_object change(first->model(),
                                   finalFlag ? "Change Final Property" : "Change Instantiable Property");
    // Instantiable is stored the other way round, as Not Instantiable.
    const bool value = finalFlag ? box->isChecked() : !box->isChecked();
    bool done = true;
    for (opf::object* type : objects())
        done = done && type->set_property(finalFlag ? kFinal : kNotInstantiable, opf::bool_property(value));
    if (!done || !change.commit()) {
        change.rollback();
        refresh(finalFlag ? kFinal : kNotInstantiable);
    }
}

void CPPType::applySize() {
    setEditing(false);
    auto* size = qobject_cast<QLineEdit*>(control(sizeEdit));
    if (size == nullptr) return;
    const std::string text = size->text().trimmed().toStdString();
    if (text == nbx::NBXUserTypes::varrayLength(firstObject())) return;
    const bool done = text.empty() ? !nbx::NBXObjects::hasLocalProperty(objects(), kVarrayLength) ||
                                         nbx::NBXObjects::deleteProp(objects(), kVarrayLength)
                                   : nbx::NBXObjects::changeProp(objects(), kVarrayLength, opf::string_property(text));
    if (!done) refresh(kVarrayLength);
}

void CPPType::applyGenerateAs(std::int16_t value) {
    if (!nbx::NBXObjects::changeProp(objects(), kGenerateAs, opf::short_property(value))) refresh(kGenerateAs);
    enableControls();
}

bool CPPType::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case kTypeKind:
    case kNotInstantiable:
    case kFinal:
    case kExtends:
    case kVarrayLength:
    case kGenerateAs:
    case kAssembly:
    case kClass:
    case 682:
    case 718:
    case 202:
    case 719:
    case kInlineLength:
    case 869:
    case 870:
    case 871:
    case 872:
    case 873: return ownsControls();
    default: return CnubixDatatypePP::showsProperty(propertyId);
    }
}

}  // namespace qm::pages
