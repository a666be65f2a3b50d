#include "column_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <map>

#include "column_charset.h"
#include "column_db2_options.h"
#include "column_default_check.h"
#include "column_identity.h"
#include "column_enum_values.h"
#include "column_inline_length.h"
#include "column_ref_group.h"
#include "column_reference_combos.h"
#include "column_sqlserver_options.h"
#include "combo_functions.h"
#include "form_rows.h"
#include "framework/page_factory.h"
#include "hyperlink.h"
#include "nbx/column_keys.h"
#include "nbx/database.h"
#include "nbx/deep_inheritance.h"
#include "nbx/key_constraint_members.h"
#include "nbx/key_members.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/table_relations.h"
#include "opf/object_utils.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/value_read.h"
#include "prop_vis_generic.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;

// The indexes holding the column other than those that implement a key of
// its table: such an index is its key's, and the key is listed among the
// column's key constraints.
std::vector<opf::object*> indexesOfTheirOwn(const opf::object* column) {
    std::vector<opf::object*> indexes = nbx::NBXTableRelations::columnIndexes(column);
    std::vector<opf::object*> keys;
    if (column->owner() != nullptr) opf::children_by_type(column->owner(), keys, nbx::meta_type::key_constraint);
    std::erase_if(indexes, [&keys](const opf::object* index) {
        return std::any_of(keys.begin(), keys.end(), [index](const opf::object* key) {
            return nbx::NBXKeyConstraintMembers::index(key) == index;
        });
    });
    return indexes;
}
constexpr int out = widgets::DialogForm::outside;

constexpr int kLobStorageLink = 1247;
constexpr std::uint32_t kViewType = 14;
constexpr std::uint32_t kSelectType = 41;
constexpr int kViewColumnImage = 33;
constexpr std::uint32_t kLobStorageType = 64;
// 306: the relations in which a column is a child column.
constexpr std::uint32_t kColumnRelations = 306;
constexpr std::uint32_t kTableSecurityPolicy = 902;

// The kinds of change of a key, an index, a relation or their parts that
// may change what the column's See Also lists; an observer coming or going
// changes nothing there.
bool changesSeeAlso(std::uint32_t kind) {
    namespace k = opf::message_kind;
    return (kind >= k::obj_pre_delete && kind <= k::property_set_not_inheritable) ||
           (kind >= k::child_add && kind <= k::owner_set);
}

// The rows every column page starts with: the name, the template, the
// datatype row (its sizes shown as the chosen datatype takes them). The
// template's and the type's labels are links to them; Ctrl+click makes a
// column template the columns inherit from, or a Type they take.
constexpr auto kColumnHead = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", out, 0},
    {1808, FormKind::edit, "", out, 0},
    {1317, FormKind::link, "&Template:", out, 1},
    {1877, FormKind::combo, "", out, 1},
    {1171, FormKind::link, "&Type:", out, 2},
    {1042, FormKind::combo, "", out, 2},
    {1043, FormKind::label, "&Len:", out, 2},
    {1044, FormKind::edit, "", out, 2},
    {1045, FormKind::label, "Precis:", out, 2},
    {1046, FormKind::edit, "", out, 2},
    {1208, FormKind::label, "Scale:", out, 2},
    {1209, FormKind::edit, "", out, 2},
});
constexpr auto kKeys = std::to_array<FormControl>({
    {1048, FormKind::check, "&Primary Key", out, 3},
    {1722, FormKind::link, "", out, 3},
    {1088, FormKind::check, "&Unique", out, 3},
});
constexpr auto kNotNullRow = std::to_array<FormControl>({{1193, FormKind::check, "N&OT NULL", out, 3}});
constexpr auto kGenerateRow = std::to_array<FormControl>({{1573, FormKind::check, "&Generate", out, 5}});
constexpr auto kArrayRow = std::to_array<FormControl>({
    {1047, FormKind::label, "Array:", out, 4},
    {1938, FormKind::edit, "", out, 4},
});
// The default (a typed value, a default template or a built-in keyword),
// whether it is quoted, and the condition of the first check constraint.
// Their labels are links: to the default template or the Default object
// (Ctrl+click makes a default template for the columns), and to the first
// column's check constraint (Ctrl+click makes one).
constexpr auto kDefaultCheckRows = std::to_array<FormControl>({
    {1008, FormKind::link, "&Default:", out, 10},
    {1878, FormKind::editCombo, "", out, 10},
    {1630, FormKind::check, "&Quote", out, 10},
    {1638, FormKind::link, "&Check:", out, 11},
    {1656, FormKind::edit, "", out, 11},
});
constexpr auto kLogicalOnlyRow = std::to_array<FormControl>({{2224, FormKind::check, "&Logical Only", out, 5}});

// Databases without rows of their own.
constexpr auto kGeneric = joinRows(kColumnHead, kNotNullRow, kKeys, kDefaultCheckRows, kArrayRow, kGenerateRow, kLogicalOnlyRow);

// PostgreSQL: the sequence the column owns.
constexpr auto kPostgreSql = joinRows(kColumnHead, kNotNullRow, kKeys, kDefaultCheckRows,
                                      std::to_array<FormControl>({
                                          {1318, FormKind::label, "&Sequence:", out, 4},
                                          {2044, FormKind::combo, "", out, 4},
                                      }),
                                      kGenerateRow);

// A logical model's attributes: Required instead of NOT NULL.
constexpr auto kLogical =
    joinRows(kColumnHead, std::to_array<FormControl>({{1193, FormKind::check, "&Required", out, 3}}), kKeys,
             kDefaultCheckRows, kArrayRow,
             kLogicalOnlyRow);

// Oracle: character semantics beside the sizes, identity and virtual
// columns, the REF group of REF columns and the link to a LOB column's
// storage.
constexpr auto kOracle =
    joinRows(kColumnHead, std::to_array<FormControl>({{1603, FormKind::check, "CHAR", out, 2}}), kNotNullRow, kKeys,
             kDefaultCheckRows,
             std::to_array<FormControl>({
                 {1116, FormKind::triCheck, "&Identity", out, 6},
                 {1117, FormKind::triCheck, "&By Default", out, 6},
                 {1118, FormKind::triCheck, "&On Null", out, 6},
                 {1119, FormKind::triCheck, "&Virtual", out, 7},
             }),
             column_refs::rows(12),
             std::to_array<FormControl>({{kLobStorageLink, FormKind::link, "LOB Storage", out, 13}}),
             kGenerateRow);

// MySQL: auto-increment and the numeric options.
constexpr auto kMySql = joinRows(kColumnHead, kNotNullRow, kKeys, kDefaultCheckRows,
                                 std::to_array<FormControl>({
                                     {1116, FormKind::triCheck, "&Auto-Increment", out, 6},
                                     {1113, FormKind::triCheck, "&Unsigned", out, 7},
                                     {1114, FormKind::triCheck, "&Zero Fill", out, 7},
                                     {1115, FormKind::triCheck, "&Binary", out, 7},
                                 }),
                                 column_enum_values::rows(8), column_charset::rows(9), kGenerateRow);

// SQL Server: an xml column's content and schema collection, the rule bound
// to the column, identity, the masking function, computed, row GUID, sparse
// storage and hidden columns.
constexpr auto kSqlServer = joinRows(kColumnHead, column_sqlserver_options::contentRow(3),
                                     column_reference_combos::collectionRow(4), kNotNullRow, kKeys, kDefaultCheckRows,
                                     column_reference_combos::ruleRow(12),
                                     column_identity::seedRows(6, "&Identity"), column_sqlserver_options::maskRow(13),
                                     std::to_array<FormControl>({
                                         {1545, FormKind::triCheck, "NOT FOR REPLICATION", out, 7},
                                         {1119, FormKind::triCheck, "Computed", out, 8},
                                     }),
                                     column_sqlserver_options::persistedRow(8),
                                     std::to_array<FormControl>({
                                         {1129, FormKind::triCheck, "ROWGUIDCOL", out, 7},
                                         {1120, FormKind::triCheck, "&Uses Filestream", out, 7},
                                         {1548, FormKind::triCheck, "Sparse", out, 8},
                                         {1549, FormKind::triCheck, "Column Set", out, 8},
                                         {1124, FormKind::triCheck, "&Hidden", out, 9},
                                     }),
                                     column_sqlserver_options::periodAndCollationRows(10), kGenerateRow);

// c-treeACE: identity with its seed and increment, and the array's dimensions.
constexpr auto kCtree = joinRows(kColumnHead, kNotNullRow, kKeys, kDefaultCheckRows,
                                 column_identity::seedRows(6, "&Identity"), kArrayRow, kGenerateRow);

// DB2: For Bit Data, the row change timestamp, hidden columns, identity,
// the inline length of LOB and structured columns, the compressed system
// default, the security label the column is secured with, and LOB storage.
constexpr auto kDb2 = joinRows(kColumnHead, column_db2_options::bitDataRow(2), kNotNullRow, kKeys, kDefaultCheckRows,
                               column_db2_options::rowsLuw(6), column_identity::db2Rows(8),
                               column_inline_length::rows(11), column_db2_options::compressRow(12),
                               column_reference_combos::securedWithRow(13), column_db2_options::storageRows(14),
                               kGenerateRow);

// DB2 for z/OS: For ... Data, the row change timestamp, the field procedure,
// security labels, hidden columns and identity.
constexpr auto kDb2Zos =
    joinRows(kColumnHead, column_db2_options::forDataRow(2), kNotNullRow, kKeys, kDefaultCheckRows,
             column_db2_options::rowsZos(6), column_identity::db2Rows(8), kGenerateRow);

// The option boxes by template.
constexpr CPPColumn::OptionBox kOracleOptions[] = {
    {1116, 599, false}, {1117, 1402, false}, {1118, 1403, false}, {1119, 685, true}};
constexpr CPPColumn::OptionBox kMySqlOptions[] = {
    {1116, 599, false}, {1113, 600, false}, {1114, 602, false}, {1115, 601, false}};
constexpr CPPColumn::OptionBox kSqlServerOptions[] = {{1116, 599, false}, {1545, 684, false}, {1119, 685, true},   {1129, 683, false},
                                                      {1120, 761, true},  {1548, 1238, false}, {1549, 1237, false},
                                                      {1124, 1391, false}};
constexpr CPPColumn::OptionBox kCtreeOptions[] = {{1116, 599, false}};

constexpr int kNameEdit = 1808;
constexpr std::uint32_t kNameProperty = 1;
constexpr int kDefaultCombo = 1878;
constexpr int kCheckEdit = 1656;
constexpr int kDefaultLink = 1008;
constexpr int kCheckLink = 1638;
constexpr std::uint32_t kDefaultTemplateType = 73;
constexpr std::uint32_t kDefaultObjectType = 206;
constexpr std::uint32_t kColumnCheckType = 47;
// A default's text, its Default object's inheritance, its template.
constexpr std::uint32_t kDefaultProperties[] = {811, 808, 814};
constexpr std::uint32_t kColumnDefault = 814;
constexpr std::uint32_t kCondition = 196;
constexpr int kQuoteBox = 1630;
constexpr std::uint32_t kDefaultText = 811;
constexpr std::uint32_t kQuoteDefault = 813;
constexpr int kDefaultMaxLength = 5000;

bool isDefaultProperty(std::uint32_t id) {
    return std::find(std::begin(kDefaultProperties), std::end(kDefaultProperties), id) != std::end(kDefaultProperties);
}

}  // namespace

std::span<const FormControl> columnForm(int templateId) {
    switch (templateId) {
    case 548: return kGeneric;
    case 1765: return kPostgreSql;
    case 1786: return kLogical;
    case 1598: return kOracle;
    case 1441: return kMySql;
    case 1481: return kSqlServer;
    case 1568: return kDb2;
    case 1730: return kDb2Zos;
    case 1803: return kCtree;
    default: return {};
    }
}

CPPColumn::CPPColumn(CnubixPropSheet* sheet, int templateId) : CnubixDatatypePP(sheet, templateId, "Column") {}

CPPColumn::~CPPColumn() {
    stopObservingChecks();
    stopWatchingSeeAlso();
}

void CPPColumn::prepareTab() {
    // A view's or a select's column shows the view column picture, whatever its own type.
    const opf::object* first = firstObject();
    const opf::object* owner = first != nullptr ? first->owner() : nullptr;
    if (owner != nullptr && (owner->type() == kViewType || owner->type() == kSelectType))
        setTabImage(kViewColumnImage);
    else
        setTabImageOfFirstType();
}

bool CPPColumn::accepts(const opf::object* o) const {
    if (o == nullptr) return false;
    const std::uint32_t type = o->type();
    return type == nbx::meta_type::column || type == nbx::meta_type::mview_column ||
           type == nbx::meta_type::column_template;
}

std::span<const FormControl> CPPColumn::formTemplate() const { return columnForm(templateId()); }

void CPPColumn::refresh(std::uint32_t propertyId) {
    CnubixDatatypePP::refresh(propertyId);
    // A column's name is held to the database's limit for columns, which
    // is not the limit of the table that owns it.
    opf::object* first = firstObject();
    auto* name = qobject_cast<QLineEdit*>(control(kNameEdit));
    if (first == nullptr || name == nullptr || (propertyId != 0 && propertyId != kNameProperty)) return;
    const int limit = nbx::NBXDatabase::maximumNameLength(dbmsType(), first->type());
    name->setMaxLength(limit > 0 ? limit : 32767);
}

std::span<const CPPColumn::OptionBox> CPPColumn::optionBoxes() const {
    switch (templateId()) {
    case 1598: return kOracleOptions;
    case 1441: return kMySqlOptions;
    case 1481: return kSqlServerOptions;
    case 1803: return kCtreeOptions;
    default: return {};
    }
}

std::array<std::span<const option_choices::Choice>, 2> CPPColumn::choiceTables() const {
    switch (templateId()) {
    case 1481: return {column_identity::seedChoices(), column_sqlserver_options::choices()};
    case 1803: return {column_identity::seedChoices(), {}};
    case 1568: return {column_identity::db2Choices(), column_db2_options::luwChoices()};
    case 1730: return {column_identity::db2Choices(), column_db2_options::zosChoices()};
    default: return {};
    }
}

void CPPColumn::bindControls() {
    CnubixDatatypePP::bindControls();
    for (const OptionBox& option : optionBoxes())
        if (auto* box = qobject_cast<QCheckBox*>(control(option.control)))
            connect(box, &QCheckBox::clicked, this, [this, option, box] {
                // A click on a mixed box sets one value on every column.
                if (!isRefreshing()) applyOption(option, box->checkState() != Qt::Unchecked);
            });
    bindDefaultAndCheck();
    column_refs::bind(*this);
    column_inline_length::bind(*this);
    column_enum_values::bind(*this);
    column_charset::bind(*this);
    column_reference_combos::bind(*this);
    for (const auto& table : choiceTables()) option_choices::bind(*this, table);
    CnubixHyperlink::attachTo(control(kLobStorageLink));
}

bool CPPColumn::bindsThroughEngine(int controlId) const {
    for (const OptionBox& option : optionBoxes())
        if (option.control == controlId) return false;
    for (const auto& table : choiceTables())
        if (option_choices::holdsControl(table, controlId)) return false;
    if (column_charset::holdsControl(controlId) || column_reference_combos::holdsControl(controlId)) return false;
    return CnubixDatatypePP::bindsThroughEngine(controlId);
}

bool CPPColumn::showsProperty(std::uint32_t propertyId) const {
    for (const OptionBox& option : optionBoxes())
        if (option.property == propertyId) return true;
    if (isDefaultProperty(propertyId) || column_refs::showsProperty(propertyId) ||
        propertyId == column_inline_length::property || propertyId == column_enum_values::property ||
        column_charset::showsProperty(propertyId) || column_reference_combos::showsProperty(propertyId))
        return true;
    for (const auto& table : choiceTables())
        if (option_choices::showsProperty(table, propertyId)) return true;
    return CnubixDatatypePP::showsProperty(propertyId);
}

void CPPColumn::refreshBoundControls(std::uint32_t propertyId) {
    CnubixDatatypePP::refreshBoundControls(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    for (const OptionBox& option : optionBoxes()) {
        auto* box = qobject_cast<QCheckBox*>(control(option.control));
        // Identity decides where NOT FOR REPLICATION may be set.
        if (box == nullptr ||
            (propertyId != 0 && propertyId != option.property && propertyId != 236 && propertyId != 599))
            continue;
        // Shown where the database lets every edited column have the option.
        const bool applies = nbx::NBXObjects::allowsPropToBeSet(objects(), option.property, nullptr);
        box->setVisible(applies);
        box->setEnabled(applies);
        if (!applies) continue;
        // A column without a value of its own has the default, which counts
        // as its value against the others'.
        const bool value = opf::value_of<bool>(*objects().front(), option.property);
        const bool differs = std::any_of(objects().begin(), objects().end(), [&](const opf::object* o) {
            return opf::value_of<bool>(*o, option.property) != value;
        });
        box->setTristate(differs);
        box->setCheckState(differs ? Qt::PartiallyChecked : (value ? Qt::Checked : Qt::Unchecked));
    }
    if (propertyId == 0) observeChecks();
    showDefaultAndCheckRows();
    if (propertyId == 0 || isDefaultProperty(propertyId)) showDefault();
    if (propertyId == 0 || propertyId == kCondition) showCheck();
    if (propertyId == 0 || propertyId == 236 || column_refs::showsProperty(propertyId)) column_refs::show(*this);
    if (propertyId == 0 || propertyId == 236 || propertyId == column_inline_length::property)
        column_inline_length::show(*this);
    if (propertyId == 0 || propertyId == 236 || propertyId == column_enum_values::property)
        column_enum_values::show(*this);
    if (propertyId == 0 || propertyId == 236 || column_charset::showsProperty(propertyId)) column_charset::show(*this);
    if (propertyId == 0 || propertyId == 236 || column_reference_combos::showsProperty(propertyId))
        column_reference_combos::show(*this);
    for (const auto& table : choiceTables()) option_choices::show(*this, table);
    // The link to the first column's LOB storage, hidden for a column without one.
    if (CnubixHyperlink* lob = CnubixHyperlink::attachTo(control(kLobStorageLink))) {
        opf::object* storage = firstObject() != nullptr ? firstObject()->child_at(kLobStorageType, 0) : nullptr;
        lob->setTargetObject(storage);
        lob->label().setVisible(storage != nullptr);
    }
    setRefreshing(wasRefreshing);
}

void CPPColumn::applyOption(const OptionBox& option, bool checked) {
    if (auto* box = qobject_cast<QCheckBox*>(control(option.control))) box->setTristate(false);
    if (!nbx::NBXObjects::setBoolProp(objects(), option.property, checked, option.resetWhenOff && !checked, false))
        refreshBoundControls(option.property);
}

// --- the default and the check condition -------------------------------------------------

void CPPColumn::bindDefaultAndCheck() {
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kDefaultLink))) {
        link->createType = kDefaultTemplateType;
        link->propertyId = kColumnDefault;
    }
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kCheckLink))) link->createType = kColumnCheckType;
    if (auto* combo = qobject_cast<QComboBox*>(control(kDefaultCombo)); combo != nullptr && combo->lineEdit()) {
        combo->lineEdit()->setMaxLength(kDefaultMaxLength);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (isRefreshing()) return;
            defaultTyped_ = true;
            setEditing(true);
        });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this] {
            if (!isRefreshing() && defaultTyped_) applyTypedDefault();
        });
        connect(combo, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) applyChosenDefault(index);
        });
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control(kCheckEdit))) {
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (isRefreshing()) return;
            checkTyped_ = true;
            setEditing(true);
        });
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (!isRefreshing() && checkTyped_) applyTypedCheck();
        });
    }
}

void CPPColumn::showDefaultAndCheckRows() {
    if (objects().empty()) return;
    const auto show = [this](int id, bool shown, bool enabled) {
        if (QWidget* w = control(id)) {
            w->setVisible(shown);
            w->setEnabled(shown && enabled);
        }
    };
    // The default row where the columns may have a default; Quote with it,
    // enabled where the quote flag may be set too.
    const bool defaults = nbx::NBXObjects::allowsPropToBeSet(objects(), kDefaultText, nullptr);
    show(kDefaultLink, defaults, true);
    show(kDefaultCombo, defaults, true);
    show(kQuoteBox, defaults, nbx::NBXObjects::allowsPropToBeSet(objects(), kQuoteDefault, nullptr));
    // The check row where the first column may have a new check constraint.
    const bool checkable = nbx::NBXObject::userCanCreateNewObj(firstObject(), kColumnCheckType);
    show(kCheckLink, checkable, true);
    // A PostgreSQL column that deep inheritance brought has the check of
    // the table it came from: its condition is read here, not typed.
    const bool inherited =
        databaseFamily(dbmsType()) == DatabaseFamily::postgreSql && nbx::NBXDeepInh::isDeepInhDependent(firstObject());
    show(kCheckEdit, checkable, !inherited);
}

void CPPColumn::showDefault() {
    auto* combo = qobject_cast<QComboBox*>(control(kDefaultCombo));
    if (combo == nullptr || objects().empty()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    column_defaults::fillDefaultCombo(*combo, firstObject(), dbmsType());
    // A template every column is bound to shows as chosen; otherwise the
    // text the columns share.
    bool differs = false;
    opf::object* bound = nbx::NBXObjects::referenceProp(objects(), kColumnDefault, &differs);
    const int boundItem = bound != nullptr && !differs ? findComboItemByData(*combo, bound) : -1;
    combo->setCurrentIndex(boundItem);
    if (boundItem < 0) combo->setEditText(column_defaults::commonDefault(objects()));
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kDefaultLink))) {
        opf::object* first = firstObject();
        link->createOwner = first->model() != nullptr ? first->model()->as_object() : nullptr;
        link->propertyId = kColumnDefault;
        link->createType = kDefaultTemplateType;
        link->objects = objects();
        opf::object* chosen = opf::value_of<opf::object*>(*first, kColumnDefault, nullptr);
        link->setTargetObject(chosen != nullptr ? chosen : first->child_at(kDefaultObjectType, 0));
        link->refreshTipText();
    }
    defaultTyped_ = false;
    setRefreshing(wasRefreshing);
}

void CPPColumn::showCheck() {
    auto* edit = qobject_cast<QLineEdit*>(control(kCheckEdit));
    if (edit == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const QString text = column_defaults::commonCondition(objects());
    if (edit->text() != text) edit->setText(text);
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kCheckLink)); link != nullptr && firstObject()) {
        link->createOwner = firstObject();
        link->propertyId = 0;
        link->createType = kColumnCheckType;
        link->objects = {firstObject()};
        link->setTargetObject(column_defaults::firstCheck(firstObject()));
        link->refreshTipText();
    }
    checkTyped_ = false;
    setRefreshing(wasRefreshing);
}

void CPPColumn::applyTypedDefault() {
    defaultTyped_ = false;
    setEditing(false);
    auto* combo = qobject_cast<QComboBox*>(control(kDefaultCombo));
    if (combo == nullptr) return;
    if (!column_defaults::applyDefaultText(objects(), combo->currentText().trimmed().toStdString())) showDefault();
}

void CPPColumn::applyChosenDefault(int index) {
    defaultTyped_ = false;
    setEditing(false);
    auto* combo = qobject_cast<QComboBox*>(control(kDefaultCombo));
    if (combo == nullptr || index < 0) return;
    bool taken = true;
    if (opf::object* chosen = comboItemObject(*combo, index))
        taken = chosen->type() == nbx::meta_type::valid_value ? column_defaults::useValidValue(objects(), chosen)
                                                              : column_defaults::useDefaultTemplate(objects(), chosen);
    else if (combo->itemText(index) == QLatin1String(kNoneItemText))
        taken = column_defaults::useDefaultTemplate(objects(), nullptr);
    else  // a built-in keyword is a typed default
        taken = column_defaults::applyDefaultText(objects(), combo->itemText(index).toStdString());
    if (!taken) showDefault();
}

void CPPColumn::applyTypedCheck() {
    checkTyped_ = false;
    setEditing(false);
    auto* edit = qobject_cast<QLineEdit*>(control(kCheckEdit));
    if (edit == nullptr) return;
    const std::string text = edit->text().trimmed().toStdString();
    if (text == kMultipleText || !column_defaults::applyCondition(objects(), text)) showCheck();
}

void CPPColumn::observeChecks() {
    stopObservingChecks();
    for (const opf::object* column : objects())
        if (opf::object* check = column_defaults::firstCheck(column); check != nullptr && !check->is_attached(this))
            if (check->attach(this)) observedChecks_.push_back(check);
}

void CPPColumn::stopObservingChecks() {
    // Only what the edited columns still hold is known to be alive: the
    // sheet drops a page's columns before it deletes the page, and by then
    // their model may be gone. The page stops observing while it still has
    // its columns (selectionChanging), and a deleted check constraint is
    // dropped when its deletion is heard.
    for (const opf::object* column : objects()) {
        opf::object* check = column_defaults::firstCheck(column);
        if (check == nullptr) continue;
        if (std::find(observedChecks_.begin(), observedChecks_.end(), check) == observedChecks_.end()) continue;
        if (check->is_attached(this) && !check->detach(this)) {
            // Not observed any more.
        }
    }
    observedChecks_.clear();
}

void CPPColumn::selectionChanging(const selection& outgoing) {
    CnubixDatatypePP::selectionChanging(outgoing);
    stopObservingChecks();
    stopWatchingSeeAlso();
}

void CPPColumn::clearObjects() {
    // While the columns are still held, their table and its parts are alive.
    stopWatchingSeeAlso();
    CnubixDatatypePP::clearObjects();
}

bool CPPColumn::isSeeAlsoSource(const opf::object* o) const {
    return std::binary_search(seeAlsoSources_.begin(), seeAlsoSources_.end(), o);
}

void CPPColumn::watchSeeAlsoSources() {
    std::vector<opf::object*> sources;
    opf::object* first = firstObject();
    opf::object* table = first != nullptr ? first->owner() : nullptr;
    if (table != nullptr && nbx::NBXTableRelations::isTableOrView(table)) {
        sources.push_back(table);
        namespace type = nbx::meta_type;
        for (const std::uint32_t kind : {type::key_constraint, type::index}) {
            const std::size_t count = table->num_children_of_type(kind);
            for (std::size_t i = 0; i < count; ++i) {
                opf::object* part = table->child_at(kind, static_cast<std::uint32_t>(i));
                sources.push_back(part);
                // An index holds its columns through member objects.
                if (kind == type::index)
                    for (opf::object* member : part->children()) sources.push_back(member);
            }
        }
        std::vector<opf::object*> relations = nbx::NBXTableRelations::childRelations(table);
        const std::vector<opf::object*> parents = nbx::NBXTableRelations::columnParentRelations(first);
        relations.insert(relations.end(), parents.begin(), parents.end());
        for (opf::object* relation : relations) {
            sources.push_back(relation);
            // The column pairs, which say which column migrates to which.
            for (opf::object* pair : relation->children()) sources.push_back(pair);
        }
    }
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    // The edited columns and their checks are observed for their own sake.
    std::erase_if(sources, [this](const opf::object* o) {
        return o == nullptr || containsObject(o) ||
               std::find(observedChecks_.begin(), observedChecks_.end(), o) != observedChecks_.end();
    });
    for (opf::object* old : seeAlsoSources_)
        if (!std::binary_search(sources.begin(), sources.end(), old) && old->is_attached(this) && !old->detach(this)) {
            // Not observed any more.
        }
    for (opf::object* source : sources)
        if (!isSeeAlsoSource(source) && !source->is_attached(this) && !source->attach(this)) {
            // Observed already.
        }
    seeAlsoSources_ = std::move(sources);
}

void CPPColumn::stopWatchingSeeAlso() {
    for (opf::object* source : seeAlsoSources_)
        if (source->is_attached(this) && !source->detach(this)) {
            // Not observed any more.
        }
    seeAlsoSources_.clear();
}

void CPPColumn::queueDefaultAndCheckRefresh() {
    if (refreshQueued_) return;
    refreshQueued_ = true;
    // The page is the context: the call goes with it when the page goes first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshQueued_ = false;
            if (objects().empty() || form() == nullptr) return;
            const bool wasRefreshing = isRefreshing();
            setRefreshing(true);
            observeChecks();
            showDefault();
            showCheck();
            setRefreshing(wasRefreshing);
        },
        Qt::QueuedConnection);
}

bool CPPColumn::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (isSeeAlsoSource(o)) {
        // The table's security policy gives the labels a column is secured with.
        if (form() != nullptr && firstObject() != nullptr && o == firstObject()->owner() &&
            msg.as_property_change() != nullptr &&
            msg.as_property_change()->property_id() == kTableSecurityPolicy)
            column_reference_combos::show(*this);
        if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
            if (o->is_attached(this) && !o->detach(this)) {
                // Not observed any more.
            }
            std::erase(seeAlsoSources_, o);
        }
        // A key, an index, a member or a relation came, went or changed:
        // the groups follow once the change (or its undo) is over.
        if (form() != nullptr && changesSeeAlso(kind)) rebuildSeeAlsoSoon();
        return true;
    }
    const auto observed = std::find(observedChecks_.begin(), observedChecks_.end(), o);
    if (observed != observedChecks_.end()) {
        if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
            if (o->is_attached(this) && !o->detach(this)) {
                // Not observed any more.
            }
            observedChecks_.erase(observed);
            queueDefaultAndCheckRefresh();
        } else if (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) {
            queueDefaultAndCheckRefresh();
        }
        return true;
    }
    // A check constraint or a Default made or removed under an edited column.
    if (containsObject(o) && (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove))
        queueDefaultAndCheckRefresh();
    // The first column became, or stopped being, a child column of a relation.
    if (o == firstObject() && form() != nullptr && msg.as_property_change() != nullptr &&
        msg.as_property_change()->property_id() == kColumnRelations)
        rebuildSeeAlsoSoon();
    const bool handled = CnubixDatatypePP::notify(sender, msg);
    // The last column went: what the groups were read from is let go now,
    // while it is still there.
    if (objects().empty()) stopWatchingSeeAlso();
    return handled;
}

void CPPColumn::addExtraSeeAlso(std::size_t& position) {
    using nbx::NBXTableRelations;
    opf::object* first = firstObject();
    if (first == nullptr || !nbx::NBXColumnKeys::isTableOrViewColumn(first)) {
        stopWatchingSeeAlso();
        return;
    }
    const std::uint32_t kind = dbmsType();
    const bool keyMember = nbx::NBXDatabase::canBeKeyMember(kind, first) && nbx::NBXKeyMembers::canBeKeyMember(first);
    const bool indexMember = nbx::NBXDatabase::canBeIndexMember(kind, first) &&
                             nbx::NBXDatabase::supportsIndexes(kind) && nbx::NBXKeyMembers::canBeIndexMember(first);
    // The new key or index takes the first column; the link then shows it.
    const auto adding = [](bool (*add)(opf::object*, opf::object*)) {
        return [add](opf::object* made, CnubixHyperlink& link) {
            return !link.objects.empty() && add(made, link.objects.front());
        };
    };
    if (keyMember) {
        const opf::meta_object* meta = nbx::NBXObject::metaObject(first);
        const QString kindName = meta != nullptr ? QString::fromStdString(nbx::NBXDatabase::metaName(kind, *meta)) : "";
        addSeeAlsoCreateGroup("Key Constraint Member", position, nbx::meta_type::key_constraint,
                              adding(&nbx::NBXKeyMembers::addKeyMember), "Create Key Constraint and add " + kindName,
                              NBXTableRelations::columnKeys(first));
    } else {
        addSeeAlsoGroup("Key Constraint Member", position, {});
    }
    if (indexMember) {
        addSeeAlsoCreateGroup("Index Member", position, nbx::meta_type::index,
                              adding(&nbx::NBXKeyMembers::addIndexMember), "Create Index and add Column",
                              indexesOfTheirOwn(first));
    } else {
        addSeeAlsoGroup("Index Member", position, {});
    }
    addSeeAlsoGroup("Child Columns", position, NBXTableRelations::columnChildColumns(first));
    addSeeAlsoGroup("Parent Columns", position, NBXTableRelations::columnParentColumns(first));
    addSeeAlsoGroup("Child Relations", position, NBXTableRelations::columnChildRelations(first));
    addSeeAlsoGroup("Parent Relations", position, NBXTableRelations::columnParentRelations(first));
    addDisplayLinks(position, first->type(), true);
    watchSeeAlsoSources();
}

}  // namespace qm::pages
