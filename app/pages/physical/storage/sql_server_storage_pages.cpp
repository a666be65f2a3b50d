#include "sql_server_storage_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "framework/page_ids.h"
#include "grids/page_body.h"
#include "nbx/database_families.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "scheme_filegroups.h"
#include "sqs_controls.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int sqsOutside = widgets::DialogForm::outside;
constexpr int sqsUnnamed = widgets::DialogForm::staticId;

constexpr std::uint32_t filegroupType = 192;
constexpr std::uint32_t partitionFunctionType = 186;
constexpr std::uint32_t partitionSchemeType = 187;
constexpr std::uint32_t isDefault = 755;
constexpr std::uint32_t containsFilestream = 756;
constexpr std::uint32_t partitionFunction = 703;
constexpr std::uint32_t allTo = 704;
constexpr std::uint32_t filegroups = 705;

constexpr auto kFilegroupForm = std::to_array<FormControl>({
    {sqsUnnamed, FormKind::label, "&Name:", sqsOutside, 0},
    {control::name, FormKind::edit, "", sqsOutside, 0},
    {CPPSQSFilegroup::defaultBox, FormKind::triCheck, "&Default", sqsOutside, 1},
    {CPPSQSFilegroup::filestreamBox, FormKind::triCheck, "&Contains Filestream", sqsOutside, 2},
});

constexpr auto kSchemeForm = std::to_array<FormControl>({
    {sqsUnnamed, FormKind::label, "&Name:", sqsOutside, 0},
    {control::name, FormKind::edit, "", sqsOutside, 0},
    {CPPSQSPartitionScheme::functionLink, FormKind::link, "&Function:", sqsOutside, 1},
    {CPPSQSPartitionScheme::functionCombo, FormKind::combo, "", sqsOutside, 1},
    {CPPSQSPartitionScheme::allToBox, FormKind::triCheck, "&ALL TO", sqsOutside, 2},
    {CPPSQSPartitionScheme::filegroupsLink, FormKind::link, "Filegroups:", sqsOutside, 3},
});

QListWidgetItem* listItem(QListWidget& list, const opf::object* o, const QString& text) {
    auto* item = new QListWidgetItem(text, &list);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(const_cast<opf::object*>(o))));
    return item;
}

opf::object* objectOf(const QListWidgetItem* item) {
    return item != nullptr ? static_cast<opf::object*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

QPushButton* buttonOf(const CnubixPropPage& page, int id) {
    return page.findChild<QPushButton*>(QString("control%1").arg(id));
}

}  // namespace

// --- filegroup ---------------------------------------------------------------------------

CPPSQSFilegroup::CPPSQSFilegroup(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog, "Filegroup") {}

bool CPPSQSFilegroup::accepts(const opf::object* o) const { return o != nullptr && o->type() == filegroupType; }

std::span<const FormControl> CPPSQSFilegroup::formTemplate() const { return kFilegroupForm; }

void CPPSQSFilegroup::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == isDefault) showTriState(control(defaultBox), objects(), isDefault);
    if (propertyId == 0 || propertyId == containsFilestream)
        showTriState(control(filestreamBox), objects(), containsFilestream);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPSQSFilegroup::enableControls() {
    // Filestream data came with SQL Server 2008.
    const bool filestream = nbx::NBXDatabaseSQLServer::isSQLServer2008(dbmsType());
    if (QWidget* box = control(filestreamBox)) {
        box->setVisible(filestream);
        box->setEnabled(filestream);
    }
}

bool CPPSQSFilegroup::applyControl(int controlId) {
    if (controlId == defaultBox) return applyBox(control(defaultBox), objects(), isDefault);
    if (controlId == filestreamBox) return applyBox(control(filestreamBox), objects(), containsFilestream);
    return CnubixPropPage::applyControl(controlId);
}

bool CPPSQSFilegroup::showsProperty(std::uint32_t propertyId) const {
    return propertyId == isDefault || propertyId == containsFilestream || CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPSQSFilegroup::propertyOfControl(int controlId) const {
    if (controlId == defaultBox) return isDefault;
    if (controlId == filestreamBox) return containsFilestream;
    return CnubixPropPage::propertyOfControl(controlId);
}

// --- partition scheme ------------------------------------------------------------------------

CPPSQSPartitionScheme::CPPSQSPartitionScheme(CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, dialog, "Partition Scheme") {}

bool CPPSQSPartitionScheme::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == partitionSchemeType;
}

std::span<const FormControl> CPPSQSPartitionScheme::formTemplate() const { return kSchemeForm; }

void CPPSQSPartitionScheme::bindControls() {
    CnubixPropPage::bindControls();
    limitNameEdit(*this, partitionSchemeType);
    attachObjectLink(*this, functionLink, partitionFunction, partitionFunctionType, false);
    // A filegroup made through the link joins every edited scheme's list.
    attachObjectLink(*this, filegroupsLink, filegroups, filegroupType, true);
    if (auto* combo = qobject_cast<QComboBox*>(control(functionCombo)))
        connect(combo, &QComboBox::activated, this, [this](int) {
            if (!isRefreshing()) applyControl(functionCombo);
        });
    QVBoxLayout* top = grids::pageBodyLayout(*this);
    if (top == nullptr) return;
    // The two lists side by side, each with its two buttons below it.
    auto* box = new QWidget(top->parentWidget());
    auto* lists = new QHBoxLayout(box);
    lists->setContentsMargins(0, 0, 0, 0);
    const auto makeSide = [this, box, lists](int id, const char* caption, std::pair<int, const char*> first,
                                             std::pair<int, const char*> second) {
        auto* side = new QVBoxLayout;
        side->addWidget(new QLabel(caption, box));
        auto* list = new QListWidget(box);
        list->setProperty("controlId", id);
        list->setObjectName(QString("control%1").arg(id));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // The lists share the page's width, however narrow.
        list->setMinimumWidth(60);
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        side->addWidget(list, 1);
        auto* buttons = new QHBoxLayout;
        for (const auto& [buttonId, buttonCaption] : {first, second}) {
            auto* button = new QPushButton(buttonCaption, box);
            button->setProperty("controlId", buttonId);
            button->setObjectName(QString("control%1").arg(buttonId));
            button->setMinimumWidth(30);
            button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            buttons->addWidget(button);
            const int clicked = buttonId;
            connect(button, &QPushButton::clicked, this, [this, clicked] {
                if (clicked == addButton) add();
                if (clicked == removeButton) remove();
                if (clicked == upButton || clicked == downButton) move(clicked == upButton);
            });
        }
        side->addLayout(buttons);
        lists->addLayout(side, 1);
        return list;
    };
    available_ = makeSide(availableList, "Available Filegroups", {addButton, "&Add"}, {removeButton, "&Remove"});
    members_ = makeSide(memberList, "Member Filegroups", {upButton, "&Up"}, {downButton, "&Down"});
    placeBelowForm(*this, box);
    // A click in one list clears the other's selection.
    // The filegroups link goes to the filegroup picked in either list.
    connect(available_, &QListWidget::itemSelectionChanged, this, [this] {
        if (isRefreshing()) return;
        if (!available_->selectedItems().isEmpty()) members_->clearSelection();
        pointObjectLink(*this, filegroupsLink,
                        available_->selectedItems().isEmpty() ? nullptr : objectOf(available_->selectedItems().front()));
        enableControls();
    });
    connect(members_, &QListWidget::itemSelectionChanged, this, [this] {
        if (isRefreshing()) return;
        if (!members_->selectedItems().isEmpty()) available_->clearSelection();
        pointObjectLink(*this, filegroupsLink,
                        members_->selectedItems().isEmpty() ? nullptr : objectOf(members_->selectedItems().front()));
        enableControls();
    });
    connect(available_, &QListWidget::itemDoubleClicked, this, [this] { add(); });
    connect(members_, &QListWidget::itemDoubleClicked, this, [this] { remove(); });
}

void CPPSQSPartitionScheme::fillFunctions() {
    auto* combo = qobject_cast<QComboBox*>(control(functionCombo));
    if (combo == nullptr) return;
    combo->clear();
    for (opf::object* function : rootChildren(firstObject(), partitionFunctionType))
        combo->addItem(QString::fromStdString(opf::object_name(function)),
                       QVariant::fromValue(static_cast<void*>(function)));
    bool differs = false;
    const opf::object* current = nbx::NBXObjects::referenceProp(objects(), partitionFunction, &differs);
    combo->setCurrentIndex(differs || current == nullptr
                               ? -1
                               : combo->findData(QVariant::fromValue(static_cast<void*>(
                                     const_cast<opf::object*>(current)))));
    pointObjectLink(*this, functionLink, differs ? nullptr : const_cast<opf::object*>(current));
}

void CPPSQSPartitionScheme::fillLists() {
    if (available_ == nullptr || members_ == nullptr) return;
    const int selected = members_->currentRow();
    available_->clear();
    members_->clear();
    opf::object* scheme = firstObject();
    if (!nbx::NBXObject::allowsPropToBeSet(scheme, filegroups)) return;
    for (opf::object* member : memberFilegroups(scheme))
        listItem(*members_, member, QString::fromStdString(opf::object_name(member)));
    // The model's filegroups by name, whatever their letter case.
    std::vector<opf::object*> all = rootChildren(scheme, filegroupType);
    std::stable_sort(all.begin(), all.end(), [](const opf::object* a, const opf::object* b) {
        return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
    });
    for (opf::object* filegroup : all)
        listItem(*available_, filegroup, QString::fromStdString(opf::object_name(filegroup)));
    if (selected >= 0 && selected < members_->count()) members_->setCurrentRow(selected);
}

void CPPSQSPartitionScheme::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == allTo) showTriState(control(allToBox), objects(), allTo);
    if (propertyId == 0 || propertyId == partitionFunction) fillFunctions();
    if (propertyId == 0 || propertyId == filegroups) {
        fillLists();
        pointObjectLink(*this, filegroupsLink, nullptr);
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPSQSPartitionScheme::enableControls() {
    if (available_ == nullptr || members_ == nullptr) return;
    const int member = members_->selectedItems().isEmpty() ? -1 : members_->currentRow();
    // The buttons act on the selected place in the list, so a filegroup that
    // stands twice moves and goes from where it was picked.
    const bool hasAvailable = !available_->selectedItems().isEmpty();
    if (QPushButton* b = buttonOf(*this, addButton)) b->setEnabled(hasAvailable);
    if (QPushButton* b = buttonOf(*this, removeButton)) b->setEnabled(member >= 0);
    if (QPushButton* b = buttonOf(*this, upButton)) b->setEnabled(member > 0);
    if (QPushButton* b = buttonOf(*this, downButton)) b->setEnabled(member >= 0 && member + 1 < members_->count());
}

void CPPSQSPartitionScheme::selectMember(int position) {
    if (members_ == nullptr || position < 0 || position >= members_->count()) return;
    members_->setCurrentRow(position);
    members_->scrollToItem(members_->item(position));
    members_->setFocus();
    enableControls();
}

void CPPSQSPartitionScheme::add() {
    if (available_ == nullptr || available_->selectedItems().isEmpty()) return;
    opf::object* filegroup = objectOf(available_->selectedItems().front());
    if (!appendFilegroup(firstObject(), filegroup)) {
        refresh(filegroups);
        return;
    }
    selectMember(members_->count() - 1);
}

void CPPSQSPartitionScheme::remove() {
    if (members_ == nullptr || members_->selectedItems().isEmpty()) return;
    const int position = members_->currentRow();
    opf::object* filegroup = objectOf(members_->item(position));
    if (!removeFilegroupAt(firstObject(), static_cast<std::size_t>(position))) {
        refresh(filegroups);
        return;
    }
    for (int i = 0; i < available_->count(); ++i)
        if (objectOf(available_->item(i)) == filegroup) {
            available_->setCurrentRow(i);
            available_->scrollToItem(available_->item(i));
            available_->setFocus();
            break;
        }
    enableControls();
}

void CPPSQSPartitionScheme::move(bool up) {
    if (members_ == nullptr || members_->selectedItems().isEmpty()) return;
    const int position = members_->currentRow();
    if (!moveFilegroup(firstObject(), static_cast<std::size_t>(position), up)) {
        refresh(filegroups);
        return;
    }
    selectMember(up ? position - 1 : position + 1);
}

bool CPPSQSPartitionScheme::notify(opf::subject& sender, const opf::message& msg) {
    CnubixPropPage::notify(sender, msg);
    // The member list follows every change of the filegroups, undo included.
    const opf::property_change_message* change = msg.as_property_change();
    if (change != nullptr && change->property_id() == filegroups && form() != nullptr &&
        containsObject(msg.object()) && msg.kind() != opf::message_kind::property_set &&
        msg.kind() != opf::message_kind::property_delete)
        refresh(filegroups);
    return true;
}

bool CPPSQSPartitionScheme::applyControl(int controlId) {
    if (controlId == allToBox) return applyBox(control(allToBox), objects(), allTo);
    if (controlId == functionCombo) {
        auto* combo = qobject_cast<QComboBox*>(control(functionCombo));
        if (combo == nullptr) return false;
        auto* function = static_cast<opf::object*>(combo->currentData().value<void*>());
        const bool done = function == nullptr ? nbx::NBXObjects::deleteProp(objects(), partitionFunction)
                                              : nbx::NBXObjects::setReferenceProp(objects(), partitionFunction, function);
        if (!done) refresh(partitionFunction);
        return done;
    }
    return CnubixPropPage::applyControl(controlId);
}

bool CPPSQSPartitionScheme::showsProperty(std::uint32_t propertyId) const {
    return propertyId == partitionFunction || propertyId == allTo || propertyId == filegroups ||
           CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPSQSPartitionScheme::propertyOfControl(int controlId) const {
    switch (controlId) {
    case allToBox: return allTo;
    case functionCombo: return partitionFunction;
    case availableList:
    case memberList: return filegroups;
    default: return CnubixPropPage::propertyOfControl(controlId);
    }
}

}  // namespace qm::pages::storage
