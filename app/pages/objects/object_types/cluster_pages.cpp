#include "cluster_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>
#include <array>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "host/modal_runner.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/reverse_engineering.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"
#include "owner_links.h"
#include "settings/model/model_database_page.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int clusterOutside = widgets::DialogForm::outside;

constexpr int kClusterOwnerLink = 1217, kClusterOwnerCombo = 1018;
constexpr int kSizeEdit = 1010;
constexpr int kKindGroup = 1180;
constexpr int kHashKeysLabel = 1292, kHashKeysEdit = 1254;
constexpr int kFunctionLabel = 1293, kFunctionEdit = 1255;
constexpr int kSingleTableBox = 1291;
constexpr int kTypeLink = 1171;

constexpr std::uint32_t kClusterOwner = 54;
constexpr std::uint32_t kIsIndexCluster = 149;
constexpr std::uint32_t kHashFunction = 151;
constexpr std::uint32_t kHashKeys = 152;
constexpr std::uint32_t kSingleTable = 154;
constexpr std::uint32_t kSize = 155;
constexpr std::uint32_t kColumnDatatype = 236;
constexpr std::uint32_t kMetaDatatype = 235;
constexpr std::uint32_t kInternalType = 362;
constexpr std::uint32_t kColumnLength = 874, kColumnPrecision = 232, kColumnScale = 233;

constexpr FormControl kClusterNameLabel = {1169, FormKind::label, "&Name:", clusterOutside, 0};
constexpr FormControl kClusterNameEdit = {control::name, FormKind::edit, "", clusterOutside, 0};

constexpr auto kCluster = std::to_array<FormControl>({
    kClusterNameLabel,
    kClusterNameEdit,
    {kClusterOwnerLink, FormKind::link, "&Owner:", clusterOutside, 1},
    {kClusterOwnerCombo, FormKind::combo, "", clusterOutside, 1},
    {1197, FormKind::label, "&Size:", clusterOutside, 2},
    {kSizeEdit, FormKind::edit, "", clusterOutside, 2},
    {kKindGroup, FormKind::group, "Type", clusterOutside, 3},
    {CnubixOracleClusterPP::indexRadio, FormKind::radio, "&Index", kKindGroup, 0},
    {CnubixOracleClusterPP::hashRadio, FormKind::radio, "&Hash", kKindGroup, 0},
    {kHashKeysLabel, FormKind::label, "&Hash Keys:", kKindGroup, 1},
    {kHashKeysEdit, FormKind::edit, "", kKindGroup, 1},
    {kFunctionLabel, FormKind::label, "Function:", kKindGroup, 2},
    {kFunctionEdit, FormKind::textEdit, "", kKindGroup, 3},
    {kSingleTableBox, FormKind::triCheck, "Single Table", kKindGroup, 4},
    {control::generate, FormKind::check, "&Generate", clusterOutside, 4},
});

constexpr auto kClusterIndex = std::to_array<FormControl>({
    kClusterNameLabel,
    kClusterNameEdit,
    {kClusterOwnerLink, FormKind::link, "&Owner:", clusterOutside, 1},
    {kClusterOwnerCombo, FormKind::combo, "", clusterOutside, 1},
    {control::generate, FormKind::check, "&Generate", clusterOutside, 2},
});

constexpr auto kClusterColumn = std::to_array<FormControl>({
    kClusterNameLabel,
    kClusterNameEdit,
    {kTypeLink, FormKind::link, "&Type:", clusterOutside, 1},
    {CnubixOracleClusterColumnPP::typeCombo, FormKind::combo, "", clusterOutside, 1},
    {1043, FormKind::label, "&Len:", clusterOutside, 2},
    {CnubixDatatypePP::lengthEdit, FormKind::edit, "", clusterOutside, 2},
    {1045, FormKind::label, "Precis:", clusterOutside, 3},
    {CnubixDatatypePP::precisionEdit, FormKind::edit, "", clusterOutside, 3},
    {1208, FormKind::label, "Scale:", clusterOutside, 4},
    {CnubixDatatypePP::scaleEdit, FormKind::edit, "", clusterOutside, 4},
    {control::generate, FormKind::check, "&Generate", clusterOutside, 5},
});

// An edit that takes only these characters (typed or pasted).
void acceptOnly(QLineEdit* edit, const QString& allowed) {
    if (edit == nullptr) return;
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, allowed](const QString& text) {
        QString kept;
        for (QChar c : text)
            if (allowed.contains(c.toUpper())) kept += c.toUpper();
        if (kept != text) edit->setText(kept);
    });
}

void setTextOf(QWidget* control, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(control); line != nullptr && line->text() != text) line->setText(text);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control); edit != nullptr && edit->toPlainText() != text)
        edit->setPlainText(text);
}

QString textOf(const QWidget* control) {
    if (const auto* line = qobject_cast<const QLineEdit*>(control)) return line->text();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control)) return edit->toPlainText();
    return {};
}

// A cluster without the index flag is a hash cluster.
bool isHash(const opf::object* cluster) { return !cluster->has_property(kIsIndexCluster); }

// The number the objects share as text (K/M/G/T form with modifiers), empty where they differ.
QString numberText(const selection& objects, std::uint32_t propertyId, bool modifiers) {
    bool differs = false;
    bool has = false;
    const std::string text = nbx::NBXObjects::numericPropString(objects, propertyId, differs, has, modifiers);
    return differs || !has ? QString() : QString::fromStdString(text);
}

bool applyNumber(const selection& objects, QLineEdit* edit, std::uint32_t propertyId, bool modifiers) {
    std::string text = edit->text().trimmed().toStdString();
    if (text.empty())
        return !nbx::NBXObjects::hasLocalProperty(objects, propertyId) || nbx::NBXObjects::deleteProp(objects, propertyId);
    return nbx::NBXObjects::setNumericPropFromString(objects, propertyId, text, modifiers, nbx::NBXObjects::no_limit,
                                                     nbx::NBXObjects::no_limit, nullptr, 0, 0, nullptr);
}

void stretchName(CnubixPropPage& page, std::uint32_t metaType) {
    object_types::limitName(page, metaType);
}

}  // namespace

std::span<const FormControl> clusterForm(int templateId) {
    switch (templateId) {
    case CnubixOracleClusterPP::clusterTemplate: return kCluster;
    case CnubixOracleClusterIndexPP::indexTemplate: return kClusterIndex;
    case CnubixOracleClusterColumnPP::columnTemplate: return kClusterColumn;
    default: return {};
    }
}

// --- a cluster's or cluster index's name and owner ------------------------------------

CnubixOracleClusterPartPP::CnubixOracleClusterPartPP(CnubixPropSheet* sheet, int templateId, const QString& caption,
                                                     std::uint32_t metaType)
    : CnubixPropPage(sheet, templateId, caption), metaType_(metaType) {}

bool CnubixOracleClusterPartPP::accepts(const opf::object* o) const { return o != nullptr && o->type() == metaType_; }

void CnubixOracleClusterPartPP::bindControls() {
    CnubixPropPage::bindControls();
    setTabImageOfFirstType();
    stretchName(*this, metaType_);
    object_types::connectOwner(*this, kClusterOwnerCombo);
}

void CnubixOracleClusterPartPP::refresh(std::uint32_t p) {
    if (firstObject() == nullptr || form() == nullptr) return;
    CnubixPropPage::refresh(p);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (p == 0 || p == property::name) object_types::showName(*this);
    if (p == 0 || p == kClusterOwner) object_types::showOwner(*this, kClusterOwnerCombo, kClusterOwnerLink);
    setRefreshing(wasRefreshing);
}

bool CnubixOracleClusterPartPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kClusterOwner || CnubixPropPage::showsProperty(propertyId);
}

// --- the cluster ------------------------------------------------------------------------

CnubixOracleClusterPP::CnubixOracleClusterPP(CnubixPropSheet* sheet)
    : CnubixOracleClusterPartPP(sheet, clusterTemplate, "Cluster", nbx::meta_type::cluster) {}

std::span<const FormControl> CnubixOracleClusterPP::formTemplate() const { return kCluster; }

void CnubixOracleClusterPP::bindControls() {
    CnubixOracleClusterPartPP::bindControls();
    acceptOnly(qobject_cast<QLineEdit*>(control(kSizeEdit)), "0123456789KMGT");
    acceptOnly(qobject_cast<QLineEdit*>(control(kHashKeysEdit)), "0123456789");
    object_types::connectFlag(*this, kSingleTableBox, kSingleTable);
    for (int id : {indexRadio, hashRadio})
        if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
            connect(radio, &QRadioButton::clicked, this, [this, id] {
                if (!isRefreshing()) applyKind(id == indexRadio);
            });
}

void CnubixOracleClusterPP::refresh(std::uint32_t p) {
    if (firstObject() == nullptr || form() == nullptr) return;
    CnubixOracleClusterPartPP::refresh(p);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (p == 0 || p == kSize) setTextOf(control(kSizeEdit), numberText(objects(), kSize, true));
    if (p == 0 || p == kIsIndexCluster) {
        const bool hash = isHash(firstObject());
        if (auto* radio = qobject_cast<QRadioButton*>(control(hashRadio))) radio->setChecked(hash);
        if (auto* radio = qobject_cast<QRadioButton*>(control(indexRadio))) radio->setChecked(!hash);
    }
    if (p == 0 || p == kHashKeys) setTextOf(control(kHashKeysEdit), numberText(objects(), kHashKeys, false));
    if (p == 0 || p == kHashFunction) {
        bool differs = false;
        const std::string function = nbx::NBXObjects::stringProp(objects(), kHashFunction, &differs);
        setTextOf(control(kFunctionEdit), differs ? QString() : QString::fromStdString(function));
    }
    if (p == 0 || p == kSingleTable) object_types::showFlag(*this, kSingleTableBox, kSingleTable);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixOracleClusterPP::enableControls() {
    if (firstObject() == nullptr || form() == nullptr) return;
    const bool hash = isHash(firstObject());
    for (int id : {kHashKeysLabel, kHashKeysEdit, kFunctionLabel, kFunctionEdit, kSingleTableBox})
        if (QWidget* w = control(id)) w->setEnabled(hash);
}

bool CnubixOracleClusterPP::applySize() {
    auto* edit = qobject_cast<QLineEdit*>(control(kSizeEdit));
    if (edit == nullptr) return false;
    const QString why = validateKMGTNumber(edit->text());
    if (!why.isEmpty()) {
        // The malformed size changes nothing and keeps the focus to be mended.
        shell::showMessage(QMessageBox::Question, why);
        edit->setFocus();
        return false;
    }
    const bool taken = applyNumber(objects(), edit, kSize, true);
    if (!taken) edit->setFocus();
    return taken;
}

void CnubixOracleClusterPP::applyKind(bool index) {
    opf::object* first = firstObject();
    if (first == nullptr ||
        std::all_of(objects().begin(), objects().end(), [index](const opf::object* c) { return index == !isHash(c); }))
        return;
    // Every edited cluster takes the kind, in one change of the clusters' model.
    opf::transaction_object change(first->model(), "Change Cluster Type");
    bool done = true;
    for (opf::object* cluster : objects()) {
        if (!done || index == !isHash(cluster)) continue;
        done = index ? cluster->set_property(kIsIndexCluster, opf::bool_property(true))
                     : cluster->delete_property(kIsIndexCluster);
    }
    if (!done || !change.commit()) {
        change.rollback();
        // The radio buttons show the kind the cluster kept.
        refresh(kIsIndexCluster);
    }
}

bool CnubixOracleClusterPP::applyControl(int controlId) {
    switch (controlId) {
    case kSizeEdit: return applySize();
    case kHashKeysEdit: return applyNumber(objects(), qobject_cast<QLineEdit*>(control(controlId)), kHashKeys, false);
    case kFunctionEdit: {
        const std::string text = textOf(control(controlId)).toStdString();
        if (text.empty())
            return !nbx::NBXObjects::hasLocalProperty(objects(), kHashFunction) ||
                   nbx::NBXObjects::deleteProp(objects(), kHashFunction);
        return nbx::NBXObjects::changeProp(objects(), kHashFunction, opf::string_property(text));
    }
    case kSingleTableBox: return true;  // its click applies through its own connection
    default: return CnubixOracleClusterPartPP::applyControl(controlId);
    }
}

bool CnubixOracleClusterPP::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case kIsIndexCluster:
    case kHashFunction:
    case kHashKeys:
    case kSingleTable:
    case kSize: return true;
    default: return CnubixOracleClusterPartPP::showsProperty(propertyId);
    }
}

std::uint32_t CnubixOracleClusterPP::propertyOfControl(int controlId) const {
    switch (controlId) {
    case kClusterOwnerCombo: return kClusterOwner;
    case kSizeEdit: return kSize;
    case indexRadio:
    case hashRadio: return kIsIndexCluster;
    case kHashKeysEdit: return kHashKeys;
    case kFunctionEdit: return kHashFunction;
    case kSingleTableBox: return kSingleTable;
    default: return CnubixOracleClusterPartPP::propertyOfControl(controlId);
    }
}

// --- the cluster index ------------------------------------------------------------------

CnubixOracleClusterIndexPP::CnubixOracleClusterIndexPP(CnubixPropSheet* sheet)
    : CnubixOracleClusterPartPP(sheet, indexTemplate, "Index", nbx::meta_type::cluster_index) {}

std::span<const FormControl> CnubixOracleClusterIndexPP::formTemplate() const { return kClusterIndex; }

// --- the cluster column -----------------------------------------------------------------

CnubixOracleClusterColumnPP::CnubixOracleClusterColumnPP(CnubixPropSheet* sheet)
    : CnubixDatatypePP(sheet, columnTemplate, "Column") {}

bool CnubixOracleClusterColumnPP::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::cluster_column;
}

std::span<const FormControl> CnubixOracleClusterColumnPP::formTemplate() const { return kClusterColumn; }

bool CnubixOracleClusterColumnPP::bindsThroughEngine(int controlId) const {
    return controlId != typeCombo && controlId != kTypeLink;
}

void CnubixOracleClusterColumnPP::bindControls() {
    CnubixDatatypePP::bindControls();
    setTabImageOfFirstType();
    stretchName(*this, nbx::meta_type::cluster_column);
    if (auto* combo = qobject_cast<QComboBox*>(control(typeCombo)))
        connect(combo, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyType();
        });
}

void CnubixOracleClusterColumnPP::fillTypes() {
    auto* combo = qobject_cast<QComboBox*>(control(typeCombo));
    opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr || first->model() == nullptr) return;
    const opf::object* current = nbx::NBXReverseEngineering::datatype(first);
    // The model's Types by name; internal ones only when the column has one.
    std::vector<opf::object*> types;
    for (opf::object* child : first->model()->as_object()->children())
        if (child->state() == opf::state_normal && child->type() == nbx::meta_type::type &&
            (child == current || !nbx::NBXObject::boolProp(child, kInternalType, false)))
            types.push_back(child);
    std::stable_sort(types.begin(), types.end(), [](const opf::object* a, const opf::object* b) {
        return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
    });
    fillComboObjects(*combo, types, false, true, false);
}

void CnubixOracleClusterColumnPP::refresh(std::uint32_t p) {
    if (firstObject() == nullptr || form() == nullptr) return;
    CnubixDatatypePP::refresh(p);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (p == 0 || p == kColumnDatatype) {
        fillTypes();
        opf::object* type = nbx::NBXReverseEngineering::datatype(firstObject());
        if (auto* combo = qobject_cast<QComboBox*>(control(typeCombo))) selectComboObject(*combo, type);
        if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kTypeLink))) {
            link->setTargetObject(type);
            link->refreshTipText();
        }
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixOracleClusterColumnPP::enableControls() {
    opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    const bool dependent = nbx::NBXObject::isExistenceDependent(first);
    if (QWidget* combo = control(typeCombo)) combo->setEnabled(!dependent);
    // Each size shows where the Type's datatype takes one.
    const opf::object* type = nbx::NBXReverseEngineering::datatype(first);
    nbx::NBXMetaDatatype datatype;
    const bool known = type != nullptr && nbx::getPropValue(type, kMetaDatatype, datatype);
    const struct {
        int label, edit;
        bool takes;
    } sizes[] = {{1043, lengthEdit, known && datatype.allowsLen()},
                 {1045, precisionEdit, known && datatype.allowsPrecis()},
                 {1208, scaleEdit, known && datatype.allowsScale()}};
    for (const auto& size : sizes)
        for (int id : {size.label, size.edit})
            if (QWidget* w = control(id)) {
                w->setVisible(size.takes);
                w->setEnabled(size.takes && !dependent);
            }
}

void CnubixOracleClusterColumnPP::applyType() {
    auto* combo = qobject_cast<QComboBox*>(control(typeCombo));
    opf::object* column = firstObject();
    if (combo == nullptr || column == nullptr) return;
    opf::object* chosen = comboSelectedData(*combo);
    if (chosen == nullptr || chosen == nbx::NBXReverseEngineering::datatype(column)) return;
    // The column's own model, whichever model is current when the user picks.
    opf::transaction_object change(column->model(), "Change Column's Type");
    if (!nbx::NBXReverseEngineering::setDatatype(column, chosen) || !change.commit()) {
        change.rollback();
        refresh(kColumnDatatype);
    }
}

bool CnubixOracleClusterColumnPP::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case kColumnDatatype:
    case kColumnLength:
    case kColumnPrecision:
    case kColumnScale: return true;
    default: return CnubixDatatypePP::showsProperty(propertyId);
    }
}

}  // namespace qm::pages
