#include "db2_tablespace_parts_pages.h"

#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <string>

#include "framework/binding/accepted_characters.h"
#include "framework/page_ids.h"
#include "nbx/exception_handlers.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/property.h"
#include "size_text.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int partsOutside = widgets::DialogForm::outside;

constexpr std::uint32_t containerType = 225;
constexpr std::uint32_t partitionRangeType = 226;
constexpr std::uint32_t containerFile = 960;
constexpr std::uint32_t numPages = 961;
constexpr std::uint32_t rangeFrom = 962;
constexpr std::uint32_t rangeTo = 963;

// A number of pages may end in K, M or G; a partition number is digits only.
constexpr const char* pageLetters = "KMG";

constexpr auto kContainerForm = std::to_array<FormControl>({
    {CPPDB2TablespaceContainer::typeGroup, FormKind::group, "Type", partsOutside, 0},
    {CPPDB2TablespaceContainer::fileButton, FormKind::radio, "&File", CPPDB2TablespaceContainer::typeGroup, 0},
    {CPPDB2TablespaceContainer::deviceButton, FormKind::radio, "&Device", CPPDB2TablespaceContainer::typeGroup, 0},
    {1169, FormKind::label, "&Container String:", partsOutside, 1},
    {control::name, FormKind::edit, "", partsOutside, 1},
    {CPPDB2TablespaceContainer::numPagesLabel, FormKind::label, "&Num Pages:", partsOutside, 2},
    {CPPDB2TablespaceContainer::numPagesEdit, FormKind::edit, "", partsOutside, 2},
});

constexpr auto kPartitionRangeForm = std::to_array<FormControl>({
    {1758, FormKind::label, "&From:", partsOutside, 0},
    {CPPDB2TablespacePartitionRange::fromEdit, FormKind::edit, "", partsOutside, 0},
    {1757, FormKind::label, "&To:", partsOutside, 1},
    {CPPDB2TablespacePartitionRange::toEdit, FormKind::edit, "", partsOutside, 1},
});

// The objects' common number, with its size letter where `letters` has
// some; "<multiple>" where they differ, nothing without a value.
void showNumber(CnubixPropPage& page, int editId, std::uint32_t propertyId, bool letters) {
    auto* edit = qobject_cast<QLineEdit*>(page.control(editId));
    if (edit == nullptr) return;
    bool differs = false;
    bool hasValue = false;
    const std::string text = nbx::NBXObjects::numericPropString(page.objects(), propertyId, differs, hasValue, letters);
    const QString shown = differs ? QString(multipleText) : QString::fromStdString(text);
    if (edit->text() != shown) edit->setText(shown);
}

// The typed number applied to every edited object: an empty text removes
// the objects' own value, a text that is not a whole number (a paste passes
// the edit's filter) is refused with a message and changes nothing.
bool applyNumber(CnubixPropPage& page, int editId, std::uint32_t propertyId, const char* letters) {
    auto* edit = qobject_cast<QLineEdit*>(page.control(editId));
    if (edit == nullptr) return false;
    std::string text = edit->text().trimmed().toStdString();
    if (text == multipleText) return true;
    if (text.empty())
        return !nbx::NBXObjects::hasLocalProperty(page.objects(), propertyId) ||
               nbx::NBXObjects::deleteProp(page.objects(), propertyId);
    if (!isSizeText(text, letters)) {
        nbx::NBXException::showWarning("\"" + text + "\" is not a number.", nbx::NBXException::MsgBoxExclamationOk);
        return false;
    }
    return nbx::NBXObjects::setNumericPropFromString(page.objects(), propertyId, text, *letters != '\0',
                                                     nbx::NBXObjects::no_limit, nbx::NBXObjects::no_limit, nullptr,
                                                     0, 0, nullptr);
}

void showAndEnable(CnubixPropPage& page, std::initializer_list<int> ids, bool on) {
    for (const int id : ids)
        if (QWidget* w = page.control(id)) {
            w->setVisible(on);
            w->setEnabled(on);
        }
}

}  // namespace

// --- container ------------------------------------------------------------------------------

CPPDB2TablespaceContainer::CPPDB2TablespaceContainer(CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, dialog, "Container") {}

bool CPPDB2TablespaceContainer::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == containerType;
}

std::span<const FormControl> CPPDB2TablespaceContainer::formTemplate() const { return kContainerForm; }

void CPPDB2TablespaceContainer::bindControls() {
    CnubixPropPage::bindControls();
    if (auto* edit = qobject_cast<QLineEdit*>(control(numPagesEdit)))
        AcceptedCharacters::install(*edit, QString("0123456789") + pageLetters);
    for (const auto& [id, file] : {std::pair{fileButton, true}, std::pair{deviceButton, false}})
        if (auto* button = qobject_cast<QRadioButton*>(control(id)))
            connect(button, &QRadioButton::clicked, this, [this, file = file] {
                if (!isRefreshing()) applyFile(file);
            });
}

void CPPDB2TablespaceContainer::applyFile(bool file) {
    if (!nbx::NBXObjects::changeProp(objects(), containerFile, opf::bool_property(file))) refresh(containerFile);
}

void CPPDB2TablespaceContainer::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == containerFile) {
        auto* file = qobject_cast<QRadioButton*>(control(fileButton));
        auto* device = qobject_cast<QRadioButton*>(control(deviceButton));
        if (file != nullptr && device != nullptr) {
            bool differs = false;
            const bool value = nbx::NBXObjects::boolProp(objects(), containerFile, differs, nullptr);
            // Neither button while the containers differ.
            for (QRadioButton* r : {file, device}) r->setAutoExclusive(false);
            file->setChecked(!differs && value);
            device->setChecked(!differs && !value);
            for (QRadioButton* r : {file, device}) r->setAutoExclusive(true);
        }
    }
    if (propertyId == 0 || propertyId == numPages) showNumber(*this, numPagesEdit, numPages, true);
    setRefreshing(wasRefreshing);
    enableControls();
}

// Whether a container is a file, and how large it is, depends on how its
// tablespace is managed: what may not be set is not shown.
void CPPDB2TablespaceContainer::enableControls() {
    if (objects().empty() || form() == nullptr) return;
    showAndEnable(*this, {typeGroup, fileButton, deviceButton},
                  nbx::NBXObjects::allowsPropToBeSet(objects(), containerFile, nullptr));
    showAndEnable(*this, {numPagesLabel, numPagesEdit}, nbx::NBXObjects::allowsPropToBeSet(objects(), numPages, nullptr));
}

bool CPPDB2TablespaceContainer::applyControl(int controlId) {
    if (controlId == numPagesEdit) return applyNumber(*this, numPagesEdit, numPages, pageLetters);
    return CnubixPropPage::applyControl(controlId);
}

bool CPPDB2TablespaceContainer::showsProperty(std::uint32_t propertyId) const {
    return propertyId == containerFile || propertyId == numPages || CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPDB2TablespaceContainer::propertyOfControl(int controlId) const {
    switch (controlId) {
    case fileButton:
    case deviceButton: return containerFile;
    case numPagesEdit: return numPages;
    default: return CnubixPropPage::propertyOfControl(controlId);
    }
}

// --- database partition range ---------------------------------------------------------------

CPPDB2TablespacePartitionRange::CPPDB2TablespacePartitionRange(CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, dialog, "Partiition Range") {}

bool CPPDB2TablespacePartitionRange::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == partitionRangeType;
}

std::span<const FormControl> CPPDB2TablespacePartitionRange::formTemplate() const { return kPartitionRangeForm; }

void CPPDB2TablespacePartitionRange::bindControls() {
    CnubixPropPage::bindControls();
    for (const int id : {fromEdit, toEdit})
        if (auto* edit = qobject_cast<QLineEdit*>(control(id))) AcceptedCharacters::install(*edit, QStringLiteral("0123456789"));
}

void CPPDB2TablespacePartitionRange::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == rangeFrom) showNumber(*this, fromEdit, rangeFrom, false);
    if (propertyId == 0 || propertyId == rangeTo) showNumber(*this, toEdit, rangeTo, false);
    setRefreshing(wasRefreshing);
}

bool CPPDB2TablespacePartitionRange::applyControl(int controlId) {
    if (controlId == fromEdit) return applyNumber(*this, fromEdit, rangeFrom, "");
    if (controlId == toEdit) return applyNumber(*this, toEdit, rangeTo, "");
    return CnubixPropPage::applyControl(controlId);
}

bool CPPDB2TablespacePartitionRange::showsProperty(std::uint32_t propertyId) const {
    return propertyId == rangeFrom || propertyId == rangeTo || CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPDB2TablespacePartitionRange::propertyOfControl(int controlId) const {
    if (controlId == fromEdit) return rangeFrom;
    if (controlId == toEdit) return rangeTo;
    return CnubixPropPage::propertyOfControl(controlId);
}

}  // namespace qm::pages::storage
