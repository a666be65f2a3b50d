#include "db2_key_sequence_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/db2_organization.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/partitionable.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
using KeyPage = CPPDB2KeySequence;
constexpr int ksOutside = widgets::DialogForm::outside;
constexpr int ksUnnamed = widgets::DialogForm::staticId;

constexpr std::uint32_t ksColumnProperty = 882;
constexpr std::uint32_t ksStartingProperty = 883;
constexpr std::uint32_t ksEndingProperty = 884;
constexpr std::uint32_t ksColumnType = nbx::meta_type::column;

constexpr auto ksKForm = std::to_array<FormControl>({
    {KeyPage::columnLink, FormKind::link, "&Column:", ksOutside, 0},
    {KeyPage::columnCombo, FormKind::combo, "", ksOutside, 0},
    {ksUnnamed, FormKind::label, "&Starting From:", ksOutside, 1},
    {KeyPage::startingEdit, FormKind::edit, "", ksOutside, 1},
    {ksUnnamed, FormKind::label, "&Ending At:", ksOutside, 2},
    {KeyPage::endingEdit, FormKind::edit, "", ksOutside, 2},
});

// A bound of an integral column: a whole number, signed or not.
bool ksIsWholeNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    return number.match(text).hasMatch();
}

}  // namespace

CPPDB2KeySequence::CPPDB2KeySequence(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog, "Key Sequence") {}

bool CPPDB2KeySequence::accepts(const opf::object* o) const { return nbx::NBXDB2Organization::isKeySequence(o); }

std::span<const FormControl> CPPDB2KeySequence::formTemplate() const { return ksKForm; }

bool CPPDB2KeySequence::showsProperty(std::uint32_t p) const {
    return p == ksColumnProperty || p == ksStartingProperty || p == ksEndingProperty || CnubixPropPage::showsProperty(p);
}

std::uint32_t CPPDB2KeySequence::propertyOfControl(int controlId) const {
    switch (controlId) {
    case columnLink:
    case columnCombo: return ksColumnProperty;
    case startingEdit: return ksStartingProperty;
    case endingEdit: return ksEndingProperty;
    default: return CnubixPropPage::propertyOfControl(controlId);
    }
}

void CPPDB2KeySequence::bindControls() {
    CnubixPropPage::bindControls();
    link_ = CnubixHyperlink::attachTo(control(columnLink));
    if (auto* combo = qobject_cast<QComboBox*>(control(columnCombo))) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        connect(combo, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) applyColumn(index);
        });
    }
    fillColumns();
}

void CPPDB2KeySequence::rebind() {
    CnubixPropPage::rebind();
    if (isInitialized()) fillColumns();
}

void CPPDB2KeySequence::fillColumns() {
    auto* combo = qobject_cast<QComboBox*>(control(columnCombo));
    opf::object* sequence = firstObject();
    opf::object* table = sequence != nullptr ? sequence->owner() : nullptr;
    // With several key sequences, or one that is not a table's, the combo keeps its items.
    if (combo == nullptr || objects().size() != 1 || !nbx::NBXPartitionable::isTable(table)) return;
    std::vector<opf::object*> others;
    opf::children_by_type(table, others, nbx::meta_type::key_sequence);
    std::erase(others, sequence);
    offered_.clear();
    for (opf::object* column : nbx::NBXPartitionable::leafColumns(table)) {
        if (!nbx::NBXObject::displayed(column) || !nbx::NBXDB2Organization::canBeInKeySequence(column)) continue;
        const bool used = std::any_of(others.begin(), others.end(), [column](const opf::object* other) {
            return nbx::NBXDB2Organization::keySequenceUsesColumn(other, column);
        });
        if (!used) offered_.push_back(column);
    }
    // Its own column stays offered, whatever else uses it.
    if (opf::object* own = nbx::NBXDB2Organization::keySequenceColumn(sequence);
        own != nullptr && std::find(offered_.begin(), offered_.end(), own) == offered_.end())
        offered_.push_back(own);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const QSignalBlocker quiet(combo);
    combo->clear();
    const QIcon icon = shell::TypeImage(shell::GetTypeImageIndex(ksColumnType, shell::kGenericObjectImage, nullptr, 0));
    for (const opf::object* column : offered_)
        combo->addItem(icon, QString::fromStdString(opf::object_full_path_name(column, table)));
    setRefreshing(wasRefreshing);
    showColumn();
}

void CPPDB2KeySequence::showColumn() {
    bool differs = false;
    opf::object* column = nbx::NBXObjects::referenceProp(objects(), ksColumnProperty, &differs);
    if (differs) column = nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(control(columnCombo))) {
        const auto found = std::find(offered_.begin(), offered_.end(), column);
        const int at = column != nullptr && found != offered_.end() ? static_cast<int>(found - offered_.begin()) : -1;
        const QSignalBlocker quiet(combo);
        if (combo->currentIndex() != at) combo->setCurrentIndex(at);
    }
    if (link_ != nullptr) link_->setTargetObject(column);
}

void CPPDB2KeySequence::refresh(std::uint32_t p) {
    if (!isInitialized() || objects().empty()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    CnubixPropPage::refresh(p);
    if (p == 0 || p == ksColumnProperty) showColumn();
    if (p == 0 || p == ksStartingProperty) showStringProp(startingEdit, ksStartingProperty);
    if (p == 0 || p == ksEndingProperty) showStringProp(endingEdit, ksEndingProperty);
    setRefreshing(wasRefreshing);
}

void CPPDB2KeySequence::applyColumn(int index) {
    opf::object* column =
        index >= 0 && index < static_cast<int>(offered_.size()) ? offered_[static_cast<std::size_t>(index)] : nullptr;
    // A column deleted since the list was filled is no choice.
    if (column != nullptr && column->state() != opf::state_normal) {
        fillColumns();
        return;
    }
    if (!nbx::NBXObjects::setReferenceProp(objects(), ksColumnProperty, column)) refresh(ksColumnProperty);
}

bool CPPDB2KeySequence::applyControl(int controlId) {
    if (controlId != startingEdit && controlId != endingEdit) return CnubixPropPage::applyControl(controlId);
    auto* edit = qobject_cast<QLineEdit*>(control(controlId));
    if (edit == nullptr) return false;
    const QString text = edit->text().trimmed();
    const std::uint32_t property = controlId == startingEdit ? ksStartingProperty : ksEndingProperty;
    if (text.isEmpty())
        return !nbx::NBXObjects::hasLocalProperty(objects(), property) ||
               nbx::NBXObjects::deleteProp(objects(), property);
    if (text == multipleText) return true;
    // The bound goes into the table's DDL as it stands: only a number may.
    if (!ksIsWholeNumber(text)) {
        shell::showMessage(QMessageBox::Critical, "Please enter a number.");
        return false;
    }
    return nbx::NBXObjects::changeProp(objects(), property, opf::string_property(text.toStdString()));
}

}  // namespace qm::pages::storage
