#include "sequence_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/reverse_engineering.h"
#include "nbx/selection.h"
#include "object_types/owner_links.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "relational/datatype_sizes.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int sequenceOutside = widgets::DialogForm::outside;

// PostgreSQL's sequence: the start takes MINVALUE or MAXVALUE, the bounds
// NO MINVALUE and NO MAXVALUE beside a number; each combo's special texts
// are filled in by its binding.
constexpr auto kPostgreSqlSequence = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", sequenceOutside, 0},
    {1808, FormKind::edit, "", sequenceOutside, 0},
    {1217, FormKind::label, "&Schema:", sequenceOutside, 1},
    {1018, FormKind::combo, "", sequenceOutside, 1},
    {1317, FormKind::label, "&Template:", sequenceOutside, 2},
    {1877, FormKind::combo, "", sequenceOutside, 2},
    {1908, FormKind::label, "Last Number/Start:", sequenceOutside, 3},
    {1919, FormKind::editCombo, "", sequenceOutside, 3},
    {1909, FormKind::label, "Increment By:", sequenceOutside, 4},
    {1914, FormKind::edit, "", sequenceOutside, 4},
    {1910, FormKind::label, "Min Value:", sequenceOutside, 5},
    {1917, FormKind::editCombo, "", sequenceOutside, 5},
    {1911, FormKind::label, "Max Value:", sequenceOutside, 6},
    {1918, FormKind::editCombo, "", sequenceOutside, 6},
    {1912, FormKind::label, "Cache:", sequenceOutside, 7},
    {1920, FormKind::edit, "", sequenceOutside, 7},
    {1921, FormKind::check, "Cycle", sequenceOutside, 8},
    {1318, FormKind::label, "Owned By:", sequenceOutside, 9},
    {2043, FormKind::link, "", sequenceOutside, 9},
    {1573, FormKind::check, "&Generate", sequenceOutside, 10},
});

// Oracle's and every other database's sequence (but DB2's and SQL
// Server's): the numbers are doubles.
constexpr int kSequenceOwnerLink = 1217, kSequenceOwnerCombo = 1018, kSequenceTemplateLink = 1317, kSequenceTemplateCombo = 1877;
constexpr std::uint32_t kSequenceOwner = 54;
constexpr auto kOracleSequence = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", sequenceOutside, 0},
    {1808, FormKind::edit, "", sequenceOutside, 0},
    {kSequenceOwnerLink, FormKind::link, "&Owner:", sequenceOutside, 10},
    {kSequenceOwnerCombo, FormKind::combo, "", sequenceOutside, 10},
    {kSequenceTemplateLink, FormKind::link, "&Template:", sequenceOutside, 11},
    {kSequenceTemplateCombo, FormKind::combo, "", sequenceOutside, 11},
    {1001, FormKind::label, "Start With:", sequenceOutside, 1},
    {1010, FormKind::edit, "", sequenceOutside, 1},
    {1002, FormKind::label, "Increment By:", sequenceOutside, 2},
    {1011, FormKind::edit, "", sequenceOutside, 2},
    {1003, FormKind::label, "Min Value:", sequenceOutside, 3},
    {1013, FormKind::edit, "", sequenceOutside, 3},
    {1004, FormKind::label, "Max Value:", sequenceOutside, 4},
    {1012, FormKind::edit, "", sequenceOutside, 4},
    {1005, FormKind::label, "Cache:", sequenceOutside, 5},
    {1014, FormKind::edit, "", sequenceOutside, 5},
    {1441, FormKind::check, "Cycle", sequenceOutside, 6},
    {1442, FormKind::check, "Order", sequenceOutside, 7},
    {1573, FormKind::check, "&Generate", sequenceOutside, 8},
});

// DB2's (and DB2 for z/OS's) sequence: Oracle's form with its datatype,
// the sizes shown where the chosen Type takes them.
constexpr int kTypeLink = 1171, kTypeCombo = 1042, kLengthEdit = 1044, kPrecisionEdit = 1046, kScaleEdit = 1209;
constexpr int kLengthLabel = 1043, kPrecisionLabel = 1045, kScaleLabel = 1208, kCacheBox = 1660, kCacheEdit = 1014;
// The rows both forms with a datatype open with: name, schema, template, Type.
constexpr FormControl kTypedName{1169, FormKind::label, "&Name:", sequenceOutside, 0};
constexpr FormControl kTypedNameEdit{1808, FormKind::edit, "", sequenceOutside, 0};
constexpr FormControl kTypedOwnerLink{kSequenceOwnerLink, FormKind::link, "&Schema:", sequenceOutside, 1};
constexpr FormControl kTypedOwner{kSequenceOwnerCombo, FormKind::combo, "", sequenceOutside, 1};
constexpr FormControl kTypedTemplateLink{kSequenceTemplateLink, FormKind::link, "&Template:", sequenceOutside, 2};
constexpr FormControl kTypedTemplate{kSequenceTemplateCombo, FormKind::combo, "", sequenceOutside, 2};
constexpr FormControl kTypeLinkRow{kTypeLink, FormKind::link, "&Type:", sequenceOutside, 3};
constexpr FormControl kTypeRow{kTypeCombo, FormKind::combo, "", sequenceOutside, 3};
constexpr auto kDb2Sequence = std::to_array<FormControl>({
    kTypedName, kTypedNameEdit, kTypedOwnerLink, kTypedOwner, kTypedTemplateLink, kTypedTemplate, kTypeLinkRow, kTypeRow,
    {kLengthLabel, FormKind::label, "&Len:", sequenceOutside, 4},
    {kLengthEdit, FormKind::edit, "", sequenceOutside, 4},
    {kScaleLabel, FormKind::label, "Scale:", sequenceOutside, 5},
    {kScaleEdit, FormKind::edit, "", sequenceOutside, 5},
    {kPrecisionLabel, FormKind::label, "Precis:", sequenceOutside, 6},
    {kPrecisionEdit, FormKind::edit, "", sequenceOutside, 6},
    {1001, FormKind::label, "Start With:", sequenceOutside, 7},
    {1010, FormKind::edit, "", sequenceOutside, 7},
    {1002, FormKind::label, "Increment By:", sequenceOutside, 8},
    {1011, FormKind::edit, "", sequenceOutside, 8},
    {1003, FormKind::label, "Min Value:", sequenceOutside, 9},
    {1013, FormKind::edit, "", sequenceOutside, 9},
    {1004, FormKind::label, "Max Value:", sequenceOutside, 10},
    {1012, FormKind::edit, "", sequenceOutside, 10},
    {1005, FormKind::label, "Cache:", sequenceOutside, 11},
    {kCacheEdit, FormKind::edit, "", sequenceOutside, 11},
    {1441, FormKind::check, "Cycle", sequenceOutside, 12},
    {1442, FormKind::check, "Order", sequenceOutside, 13},
    {1573, FormKind::check, "&Generate", sequenceOutside, 14},
});

// SQL Server's sequence: whole numbers, the cache switched on or off beside
// its size, and no Order.
constexpr auto kSqlServerSequence = std::to_array<FormControl>({
    kTypedName, kTypedNameEdit, kTypedOwnerLink, kTypedOwner, kTypedTemplateLink, kTypedTemplate, kTypeLinkRow, kTypeRow,
    {kPrecisionLabel, FormKind::label, "Precis:", sequenceOutside, 4},
    {kPrecisionEdit, FormKind::edit, "", sequenceOutside, 4},
    {1001, FormKind::label, "Start With:", sequenceOutside, 5},
    {1010, FormKind::edit, "", sequenceOutside, 5},
    {1002, FormKind::label, "Increment By:", sequenceOutside, 6},
    {1011, FormKind::edit, "", sequenceOutside, 6},
    {1003, FormKind::label, "Min Value:", sequenceOutside, 7},
    {1013, FormKind::edit, "", sequenceOutside, 7},
    {1004, FormKind::label, "Max Value:", sequenceOutside, 8},
    {1012, FormKind::edit, "", sequenceOutside, 8},
    {kCacheBox, FormKind::check, "Cache", sequenceOutside, 9},
    {kCacheEdit, FormKind::edit, "", sequenceOutside, 9},
    {1441, FormKind::check, "Cycle", sequenceOutside, 10},
    {1573, FormKind::check, "&Generate", sequenceOutside, 11},
});

// The number edits of the page's own form and the properties they edit:
// doubles on Oracle and DB2, whole numbers on SQL Server.
struct NumberEdit {
    int control;
    std::uint32_t property;
};
constexpr NumberEdit kNumberEdits[] = {{1010, 142}, {1011, 138}, {1013, 136}, {1012, 137}, {1014, 141}};
constexpr NumberEdit kSqlServerNumberEdits[] = {{1010, 1335}, {1011, 1338}, {1013, 1336}, {1012, 1337}, {1014, 1339}};
// Cycle and Order.
constexpr NumberEdit kFlagBoxes[] = {{1441, 139}, {1442, 140}};
constexpr std::uint32_t kEnableCache = 1355;
// The datatype and its sizes.
constexpr std::uint32_t kDatatype = 236, kLength = 874, kPrecision = 232, kScale = 233, kMetaDatatype = 235;
constexpr NumberEdit kSizeEdits[] = {{kLengthEdit, kLength}, {kPrecisionEdit, kPrecision}, {kScaleEdit, kScale}};

// The Types a sequence may take, in the order the combo lists them.
constexpr const char* kSqlServerTypes[] = {"tinyint", "smallint", "int", "bigint", "decimal", "numeric"};
constexpr const char* kDb2Types[] = {"SMALLINT", "INTEGER", "INT", "BIGINT", "DECIMAL", "NUMERIC"};

std::span<const NumberEdit> numberEditsOf(int templateId) {
    if (templateId == CnubixOracleSequencePP::sqlServerTemplate) return kSqlServerNumberEdits;
    return kNumberEdits;
}

std::uint32_t propertyIn(std::span<const NumberEdit> edits, int controlId) {
    for (const NumberEdit& edit : edits)
        if (edit.control == controlId) return edit.property;
    return 0;
}
std::uint32_t flagPropertyOf(int controlId) { return propertyIn(kFlagBoxes, controlId); }

// A Type of the model's root by name, exactly as the database spells it.
opf::object* rootType(opf::model* model, std::string_view name) {
    if (model == nullptr) return nullptr;
    for (opf::object* child : model->as_object()->children())
        if (child->state() == opf::state_normal && child->type() == nbx::meta_type::type &&
            opf::object_name(child) == name)
            return child;
    return nullptr;
}

}  // namespace

std::span<const FormControl> sequenceForm(int templateId) {
    switch (templateId) {
    case CnubixOracleSequencePP::otherTemplate: return kOracleSequence;
    case CnubixOracleSequencePP::postgreSqlTemplate: return kPostgreSqlSequence;
    case CnubixOracleSequencePP::db2Template: return kDb2Sequence;
    case CnubixOracleSequencePP::sqlServerTemplate: return kSqlServerSequence;
    default: return {};
    }
}

CnubixOracleSequencePP::CnubixOracleSequencePP(CnubixPropSheet* sheet, int templateId)
    : CnubixPropPage(sheet, templateId, "Sequence") {}

bool CnubixOracleSequencePP::accepts(const opf::object* o) const {
    if (o == nullptr) return false;
    switch (o->type()) {
    case nbx::meta_type::sequence:
    case nbx::meta_type::sequence_template:
    case nbx::meta_type::pgsql_sequence:
    case nbx::meta_type::pgsql_sequence_template: return true;
    default: return false;
    }
}

std::uint32_t CnubixOracleSequencePP::domainType() const {
    return templateId() == postgreSqlTemplate ? nbx::meta_type::pgsql_sequence_template
                                              : nbx::meta_type::sequence_template;
}

std::span<const FormControl> CnubixOracleSequencePP::formTemplate() const { return sequenceForm(templateId()); }

void CnubixOracleSequencePP::bindControls() {
    CnubixPropPage::bindControls();
    if (usesPropVis()) return;
    object_types::limitName(*this, nbx::meta_type::sequence);
    object_types::connectOwner(*this, kSequenceOwnerCombo);
    object_types::connectTemplate(*this, kSequenceTemplateCombo);
    if (auto* types = qobject_cast<QComboBox*>(control(kTypeCombo)))
        connect(types, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyType();
        });
}

void CnubixOracleSequencePP::fillTypes() {
    auto* combo = qobject_cast<QComboBox*>(control(kTypeCombo));
    const opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr) return;
    std::vector<opf::object*> types;
    const std::span<const char* const> names =
        templateId() == sqlServerTemplate ? std::span<const char* const>(kSqlServerTypes) : kDb2Types;
    // A name the model lacks is left out; the others keep their order.
    for (const char* name : names)
        if (opf::object* type = rootType(first->model(), name)) types.push_back(type);
    fillComboObjects(*combo, types, false, true, false);
}

void CnubixOracleSequencePP::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    // Only one sequence's own values are shown.
    if (usesPropVis() || objects().size() != 1 || form() == nullptr) return;
    const opf::object* sequence = firstObject();
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0) object_types::showTemplate(*this, kSequenceTemplateCombo, kSequenceTemplateLink, domainType());
    if (propertyId == 0 || propertyId == kSequenceOwner) object_types::showOwner(*this, kSequenceOwnerCombo, kSequenceOwnerLink);
    // A sequence that is its model's default template inherits from none.
    if (QWidget* templates = control(kSequenceTemplateCombo))
        templates->setEnabled(nbx::NBXModel::defaultDomain(sequence->model(), sequence->type()) != sequence);
    const auto showText = [sequence](QLineEdit* line, std::uint32_t property) {
        // A number the sequence does not hold shows the default it stands for.
        std::string text;
        if (!sequence->get_property_as_string(property, text)) text.clear();
        line->setText(QString::fromStdString(text));
        line->setModified(false);
    };
    for (const NumberEdit& edit : numberEditsOf(templateId())) {
        auto* line = qobject_cast<QLineEdit*>(control(edit.control));
        const bool cacheSwitch = edit.control == kCacheEdit && propertyId == kEnableCache;
        if (line != nullptr && (propertyId == 0 || propertyId == edit.property || cacheSwitch)) showText(line, edit.property);
    }
    for (const NumberEdit& flag : kFlagBoxes) {
        auto* box = qobject_cast<QCheckBox*>(control(flag.control));
        if (box == nullptr || (propertyId != 0 && propertyId != flag.property)) continue;
        box->setChecked(nbx::NBXObject::boolProp(sequence, flag.property, false));
    }
    if (auto* cache = qobject_cast<QCheckBox*>(control(kCacheBox)); cache != nullptr && (propertyId == 0 || propertyId == kEnableCache))
        cache->setChecked(nbx::NBXObject::boolProp(sequence, kEnableCache, true));
    const bool sizes = propertyId == 0 || propertyId == kDatatype || propertyId == kLength ||
                       propertyId == kPrecision || propertyId == kScale;
    if (auto* types = qobject_cast<QComboBox*>(control(kTypeCombo)); types != nullptr && sizes) {
        opf::object* type = nbx::NBXReverseEngineering::datatype(sequence);
        if (propertyId == 0 || propertyId == kDatatype) {
            fillTypes();
            selectComboObject(*types, type);
            if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kTypeLink))) {
                link->setTargetObject(type);
                link->refreshTipText();
            }
        }
        for (const NumberEdit& size : kSizeEdits)
            if (auto* line = qobject_cast<QLineEdit*>(control(size.control))) showText(line, size.property);
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixOracleSequencePP::enableControls() {
    const opf::object* sequence = firstObject();
    if (usesPropVis() || sequence == nullptr || form() == nullptr) return;
    const bool single = objects().size() == 1;
    if (QWidget* name = control(1808)) name->setEnabled(single);
    // Each size shows where the sequence's Type takes one.
    const opf::object* type = nbx::NBXReverseEngineering::datatype(sequence);
    nbx::NBXMetaDatatype datatype;
    const bool known = type != nullptr && nbx::getPropValue(type, kMetaDatatype, datatype);
    const struct {
        int label, edit;
        bool takes;
    } sizes[] = {{kLengthLabel, kLengthEdit, known && datatype.allowsLen()},
                 {kPrecisionLabel, kPrecisionEdit, known && datatype.allowsPrecis()},
                 {kScaleLabel, kScaleEdit, known && datatype.allowsScale()}};
    for (const auto& size : sizes)
        for (int id : {size.label, size.edit})
            if (QWidget* w = control(id)) {
                w->setVisible(size.takes);
                w->setEnabled(size.takes && single);
            }
    // SQL Server's cache size only counts while the cache is on.
    if (auto* cache = qobject_cast<QCheckBox*>(control(kCacheBox))) {
        auto* size = qobject_cast<QLineEdit*>(control(kCacheEdit));
        if (size != nullptr) {
            size->setEnabled(single && cache->isChecked());
            if (!cache->isChecked()) size->clear();
        }
    }
}

bool CnubixOracleSequencePP::applyControl(int controlId) {
    if (objects().size() == 1) {
        if (const std::uint32_t property = propertyIn(numberEditsOf(templateId()), controlId))
            return applyNumber(controlId, property);
        if (const std::uint32_t property = propertyIn(kSizeEdits, controlId)) return applySize(controlId, property);
        if (const std::uint32_t property = flagPropertyOf(controlId)) {
            auto* box = qobject_cast<QCheckBox*>(control(controlId));
            return box != nullptr && nbx::NBXObjects::changeProp(objects(), property, opf::bool_property(box->isChecked()));
        }
        if (controlId == kCacheBox) {
            auto* box = qobject_cast<QCheckBox*>(control(controlId));
            return box != nullptr && nbx::NBXObjects::setBoolProp(objects(), kEnableCache, box->isChecked(), false, true);
        }
    }
    return CnubixPropPage::applyControl(controlId);
}

void CnubixOracleSequencePP::applyType() {
    auto* combo = qobject_cast<QComboBox*>(control(kTypeCombo));
    opf::object* sequence = firstObject();
    if (combo == nullptr || sequence == nullptr || objects().size() != 1) return;
    opf::object* chosen = comboSelectedData(*combo);
    if (chosen == nullptr || chosen == nbx::NBXReverseEngineering::datatype(sequence)) return;
    // The sequence's own model, whichever model is current when the user picks.
    opf::transaction_object change(sequence->model(), "Change Sequence's Type");
    if (!nbx::NBXReverseEngineering::setDatatype(sequence, chosen) || !change.commit()) {
        change.rollback();
        refresh(kDatatype);
    }
}

bool CnubixOracleSequencePP::applySize(int controlId, std::uint32_t propertyId) {
    auto* line = qobject_cast<QLineEdit*>(control(controlId));
    opf::object* sequence = firstObject();
    const opf::object* type = nbx::NBXReverseEngineering::datatype(sequence);
    nbx::NBXMetaDatatype datatype;
    if (line == nullptr || type == nullptr || !nbx::getPropValue(type, kMetaDatatype, datatype)) return false;
    const std::string typed = line->text().trimmed().toStdString();
    SizeEdit answer;
    if (propertyId == kLength)
        answer = parseDatatypeLength(typed, {}, {datatype.requiresLen(), datatype.maxLen()});
    else if (propertyId == kPrecision)
        answer = parseDatatypePrecision(typed, false, {datatype.requiresPrecis(), datatype.maxPrecis()});
    else
        answer = parseDatatypeScale(typed, {datatype.requiresScale(), datatype.maxScale()});
    switch (answer.action) {
    case SizeAction::set: {
        std::string text = std::to_string(answer.value);
        if (nbx::NBXObjects::hasLocalProperty(objects(), propertyId)) {
            std::string stored;
            if (sequence->get_property_as_string(propertyId, stored) && stored == text) break;
        }
        return nbx::NBXObjects::setNumericPropFromString(objects(), propertyId, text, false, nbx::NBXObjects::no_limit,
                                                         nbx::NBXObjects::no_limit, nullptr, 0, 0, nullptr);
    }
    case SizeAction::remove:
        if (nbx::NBXObjects::hasLocalProperty(objects(), propertyId)) return nbx::NBXObjects::deleteProp(objects(), propertyId);
        break;
    case SizeAction::refuse:
        nbx::NBXException::showWarning(answer.reason, nbx::NBXException::MsgBoxExclamationOk);
        return false;
    case SizeAction::restore: break;
    }
    refresh(propertyId);
    return true;
}

bool CnubixOracleSequencePP::applyNumber(int controlId, std::uint32_t propertyId) {
    auto* line = qobject_cast<QLineEdit*>(control(controlId));
    if (line == nullptr) return false;
    const QString typed = line->text().trimmed();
    const bool stored = nbx::NBXObjects::hasLocalProperty(objects(), propertyId);
    // Nothing to change: the edit shows what the sequence holds again.
    const auto unchanged = [this, propertyId] {
        refresh(propertyId);
        return true;
    };
    if (typed.isEmpty()) return stored ? nbx::NBXObjects::deleteProp(objects(), propertyId) : unchanged();
    const auto refuse = [&typed](const char* what) {
        // Never read as 0: the stored number stays and is shown again.
        nbx::NBXException::showWarning("\"" + typed.toStdString() + "\" is not " + what + ".",
                                       nbx::NBXException::MsgBoxExclamationOk);
        return false;
    };
    bool isNumber = false;
    if (templateId() == sqlServerTemplate) {
        // SQL Server's numbers are whole (its decimal sequences have no scale).
        const qlonglong whole = QLocale::c().toLongLong(typed, &isNumber);
        if (!isNumber) {
            QLocale::c().toDouble(typed, &isNumber);
            return refuse(isNumber ? "a whole number" : "a number");
        }
        std::string storedText;
        if (stored && firstObject()->get_property_as_string(propertyId, storedText) &&
            storedText == std::to_string(whole))
            return unchanged();
        if (propertyId == 1339) return nbx::NBXObjects::changeProp(objects(), propertyId, opf::long_property(whole));
        return nbx::NBXObjects::changeProp(objects(), propertyId, opf::long_long_property(whole));
    }
    const double number = QLocale::c().toDouble(typed, &isNumber);
    if (!isNumber) return refuse("a number");
    if (stored && opf::value_of<double>(*firstObject(), propertyId) == number) return unchanged();
    return nbx::NBXObjects::changeProp(objects(), propertyId, opf::double_property(number));
}

bool CnubixOracleSequencePP::notify(opf::subject& sender, const opf::message& msg) {
    // A template given or taken changes what the sequence inherits.
    const std::uint32_t kind = msg.kind();
    if (!usesPropVis() && containsObject(msg.object()) && form() != nullptr &&
        (kind == opf::message_kind::inherits_add || kind == opf::message_kind::inherits_cancel)) {
        refresh(0);
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

bool CnubixOracleSequencePP::showsProperty(std::uint32_t propertyId) const {
    if (!usesPropVis()) {
        if (propertyId == kSequenceOwner) return true;
        for (const NumberEdit& edit : numberEditsOf(templateId()))
            if (edit.property == propertyId) return true;
        for (const NumberEdit& box : kFlagBoxes)
            if (box.property == propertyId) return true;
        if (control(kTypeCombo) != nullptr &&
            (propertyId == kDatatype || propertyId == kLength || propertyId == kPrecision || propertyId == kScale))
            return true;
        if (propertyId == kEnableCache && control(kCacheBox) != nullptr) return true;
    }
    return CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CnubixOracleSequencePP::propertyOfControl(int controlId) const {
    if (!usesPropVis()) {
        if (const std::uint32_t property = propertyIn(numberEditsOf(templateId()), controlId)) return property;
        if (const std::uint32_t property = propertyIn(kSizeEdits, controlId)) return property;
        if (const std::uint32_t property = flagPropertyOf(controlId)) return property;
        if (controlId == kCacheBox) return kEnableCache;
        if (controlId == kTypeCombo) return kDatatype;
    }
    return CnubixPropPage::propertyOfControl(controlId);
}

}  // namespace qm::pages
