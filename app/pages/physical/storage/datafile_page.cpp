#include "datafile_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <array>

#include "framework/binding/accepted_characters.h"
#include "framework/page_ids.h"
#include "grids/page_body.h"
#include "host/modal_runner.h"
#include "nbx/database_families.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "size_text.h"
#include "sqs_controls.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int dfOutside = widgets::DialogForm::outside;
constexpr int dfUnnamed = widgets::DialogForm::staticId;

constexpr std::uint32_t dfDatafileType = 95;
constexpr std::uint32_t dfGenerateName = 117;
constexpr std::uint32_t dfSizeProperty = 794;
constexpr std::uint32_t dfAutoExtend = 410;
constexpr std::uint32_t dfNextSize = 791;
constexpr std::uint32_t dfMaxSize = 790;
constexpr const char* dfPhysicalCategory = "Physical Properties";
// SIZE, REUSE, AUTOEXTEND, NEXT SIZE, MAX SIZE.
constexpr auto kDfRows = std::to_array<std::uint32_t>({dfSizeProperty, 409, dfAutoExtend, dfNextSize, dfMaxSize});
constexpr const char* dfSizeLetters = "KMGT";

constexpr auto kDfForm = std::to_array<FormControl>({
    {dfUnnamed, FormKind::label, "&Name:", dfOutside, 0},
    {control::name, FormKind::edit, "", dfOutside, 0},
    {control::generate, FormKind::check, "&Generate", dfOutside, 1},
    {CPPOracleDatafile::generateNameBox, FormKind::check, "Generate Na&me (not using OMF)", dfOutside, 2},
    {CPPOracleDatafile::initialLabel, FormKind::label, "&Initial:", dfOutside, 3},
    {CPPOracleDatafile::initialEdit, FormKind::edit, "", dfOutside, 3},
});

}  // namespace

CPPOracleDatafile::CPPOracleDatafile(CnubixPropSheet* sheet) : COraclePhysPropsPP(sheet, dialog, "Datafile") {}

bool CPPOracleDatafile::accepts(const opf::object* o) const { return o != nullptr && o->type() == dfDatafileType; }

bool CPPOracleDatafile::oracle() const { return nbx::NBXDatabaseOracle::isOracleDatabase(dbmsType()); }

bool CPPOracleDatafile::hasGrid() const { return oracle(); }

std::span<const FormControl> CPPOracleDatafile::formTemplate() const { return kDfForm; }

void CPPOracleDatafile::bindControls() {
    grids::COraclePhysPropsPP::bindControls();
    // The grid stands below the name and the two boxes.
    if (QVBoxLayout* top = grids::pageBodyLayout(*this); top != nullptr && grid() != nullptr) {
        top->removeWidget(grid());
        placeBelowForm(*this, grid());
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control(initialEdit)))
        AcceptedCharacters::install(*edit, QStringLiteral("0123456789KMGTkmgt"));
}

void CPPOracleDatafile::buildRows() {
    if (!oracle()) return;
    grids::GridPropHolder& rows = holder();
    if (const int existing = rows.findCategory(dfPhysicalCategory); existing != -1) {
        rows.assignObjects(existing, objects());
    } else {
        rows.beginCategory(dfPhysicalCategory, objects(), 0);
        for (const std::uint32_t id : kDfRows) rows.addProperty(id, objects());
        rows.endCategory();
    }
    rows.addObjectProperties(objects(), "");
}

void CPPOracleDatafile::refresh(std::uint32_t propertyId) {
    grids::COraclePhysPropsPP::refresh(propertyId);
    if (firstObject() == nullptr || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (!oracle() && (propertyId == 0 || propertyId == dfSizeProperty))
        if (auto* edit = qobject_cast<QLineEdit*>(control(initialEdit))) {
            bool differs = false;
            bool hasValue = false;
            const std::string text =
                nbx::NBXObjects::numericPropString(objects(), dfSizeProperty, differs, hasValue, true);
            const QString shown = differs ? QString(multipleText) : QString::fromStdString(hasValue ? text : "");
            if (edit->text() != shown) edit->setText(shown);
        }
    if (propertyId == 0 || propertyId == dfGenerateName)
        if (auto* box = qobject_cast<QCheckBox*>(control(generateNameBox))) {
            bool differs = false;
            const bool on = nbx::NBXObjects::boolProp(objects(), dfGenerateName, differs, nullptr);
            box->setTristate(differs);
            box->setCheckState(differs ? Qt::PartiallyChecked : (on ? Qt::Checked : Qt::Unchecked));
        }
    setRefreshing(wasRefreshing);
    enableControls();
}

// The rows' editability follows AUTOEXTEND alone here: the next and the
// maximum size mean nothing for a file that does not extend itself.
void CPPOracleDatafile::enableControls() {
    if (firstObject() == nullptr || form() == nullptr) return;
    for (const int id : {initialLabel, initialEdit})
        if (QWidget* widget = control(id)) {
            widget->setVisible(!oracle());
            widget->setEnabled(!oracle());
        }
    if (grid() == nullptr) return;
    const bool extends = nbx::NBXObject::boolProp(firstObject(), dfAutoExtend, false);
    for (const std::uint32_t id : {dfNextSize, dfMaxSize}) {
        QTreeWidgetItem* item = grid()->findItemByPropId(id);
        if (item == nullptr) continue;
        const bool was = grid()->isItemEditable(item);
        grid()->setItemEditable(item, extends);
        if (extends && !was)
            grid()->refreshItem(id);
        else if (!extends)
            item->setText(grids::CPropEditGrid2::valueColumn, QString());
    }
}

bool CPPOracleDatafile::applyInitialSize() {
    auto* edit = qobject_cast<QLineEdit*>(control(initialEdit));
    if (edit == nullptr) return false;
    std::string text = edit->text().trimmed().toUpper().toStdString();
    if (text == multipleText) return true;
    if (text.empty()) return nbx::NBXObjects::deleteProp(objects(), dfSizeProperty);
    // A pasted text passes the edit's filter: it is read whole here.
    if (!isSizeText(text, dfSizeLetters)) {
        shell::showMessage(QMessageBox::Critical, "Please enter a number, in bytes or followed by K, M, G or T.");
        return false;
    }
    return nbx::NBXObjects::setNumericPropFromString(objects(), dfSizeProperty, text, true, nbx::NBXObjects::no_limit,
                                                     nbx::NBXObjects::no_limit, nullptr, 0, 0, nullptr);
}

bool CPPOracleDatafile::applyControl(int controlId) {
    if (controlId == initialEdit) return applyInitialSize();
    if (controlId == generateNameBox) {
        auto* box = qobject_cast<QCheckBox*>(control(generateNameBox));
        return box != nullptr &&
               nbx::NBXObjects::setBoolProp(objects(), dfGenerateName, box->checkState() != Qt::Unchecked, false, false);
    }
    return grids::COraclePhysPropsPP::applyControl(controlId);
}

bool CPPOracleDatafile::showsProperty(std::uint32_t propertyId) const {
    return propertyId == dfGenerateName || propertyId == dfSizeProperty ||
           grids::COraclePhysPropsPP::showsProperty(propertyId);
}

std::uint32_t CPPOracleDatafile::propertyOfControl(int controlId) const {
    if (controlId == generateNameBox) return dfGenerateName;
    if (controlId == initialEdit) return dfSizeProperty;
    return grids::COraclePhysPropsPP::propertyOfControl(controlId);
}

}  // namespace qm::pages::storage
