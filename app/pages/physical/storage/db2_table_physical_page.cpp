#include "db2_table_physical_page.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "db2_organization_edits.h"
#include "framework/binding/accepted_characters.h"
#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "grids/page_body.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/partitionable.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
using TablePage = CPPDB2TablePhysical;
constexpr int tblOutside = widgets::DialogForm::outside;

constexpr std::uint32_t tblOrganizationProperty = 371;
constexpr std::uint32_t tblAllowOverflowProperty = 885;
constexpr std::uint32_t tblPctfreeProperty = 145;
constexpr std::int16_t tblByDimensions = 5;
constexpr std::int16_t tblByKeySequence = 6;
constexpr const char* tblPhysicalCategory = "Physical Properties";

// Rows of the group, in order: the three choices, the list's buttons and
// the list (moved below the chosen choice), then the overflow settings.
constexpr auto tblKForm = std::to_array<FormControl>({
    {TablePage::organizeGroup, FormKind::group, "Organize By", tblOutside, 0},
    {TablePage::noneButton, FormKind::radio, "&None", TablePage::organizeGroup, 0},
    {TablePage::dimensionsButton, FormKind::radio, "&Dimensions", TablePage::organizeGroup, 1},
    {TablePage::createDimension, FormKind::link, "(Create)", TablePage::organizeGroup, 1},
    {TablePage::keySequenceButton, FormKind::radio, "&Key Sequence", TablePage::organizeGroup, 2},
    {TablePage::createKeySequence, FormKind::link, "(Create)", TablePage::organizeGroup, 2},
    {TablePage::deleteButton, FormKind::button, "", TablePage::organizeGroup, 3},
    {TablePage::upButton, FormKind::button, "", TablePage::organizeGroup, 3},
    {TablePage::downButton, FormKind::button, "", TablePage::organizeGroup, 3},
    {TablePage::editButton, FormKind::button, "", TablePage::organizeGroup, 3},
    {TablePage::childList, FormKind::list, "Dimensions", TablePage::organizeGroup, 4},
    {TablePage::overflowGroup, FormKind::group, "Overflow", TablePage::organizeGroup, 5},
    {TablePage::allowButton, FormKind::radio, "&Allow", TablePage::overflowGroup, 0},
    {TablePage::disallowButton, FormKind::radio, "&Disallow", TablePage::overflowGroup, 0},
    {TablePage::pctfreeLabel, FormKind::label, "PCTFREE:", TablePage::overflowGroup, 1},
    {TablePage::pctfreeEdit, FormKind::edit, "", TablePage::overflowGroup, 1},
});

// Encoding Scheme and Security Policy come with DB2 9.
constexpr auto tblKGridRows = std::to_array<std::uint32_t>({897, 131, 850, 851, 186, 898, 899, 900});
constexpr auto tblKVersion9Rows = std::to_array<std::uint32_t>({901, 902});

struct tblToolButton {
    int id;
    QStyle::StandardPixmap icon;
    const char* tip;
    const char* status;
};
constexpr std::array<tblToolButton, 4> tblKToolButtons{{
    {TablePage::deleteButton, QStyle::SP_TrashIcon, "Delete Item", "Delete List Item"},
    {TablePage::upButton, QStyle::SP_ArrowUp, "Move Item Up", "Move Item Up"},
    {TablePage::downButton, QStyle::SP_ArrowDown, "Move Item Down", "Move Item Down"},
    {TablePage::editButton, QStyle::SP_FileDialogContentsView, "Select and Edit Item", "Edit Item"},
}};

std::uint32_t tblChildTypeOf(int organization) {
    return organization == tblByDimensions    ? nbx::meta_type::dimension
           : organization == tblByKeySequence ? nbx::meta_type::key_sequence
                                           : 0;
}

}  // namespace

CPPDB2TablePhysical::CPPDB2TablePhysical(CnubixPropSheet* sheet) : COraclePhysPropsPP(sheet, dialog, "Physical") {
    setTabImage(60);
}

bool CPPDB2TablePhysical::accepts(const opf::object* o) const { return nbx::NBXPartitionable::isTableDomain(o); }

std::span<const FormControl> CPPDB2TablePhysical::formTemplate() const { return tblKForm; }

void CPPDB2TablePhysical::bindControls() {
    COraclePhysPropsPP::bindControls();
    // The grid goes below the organisation group.
    if (QVBoxLayout* top = grids::pageBodyLayout(*this); top != nullptr && grid() != nullptr) {
        top->removeWidget(grid());
        const int last = top->count() - 1;
        top->insertWidget(last >= 0 && top->itemAt(last)->spacerItem() != nullptr ? last : top->count(), grid(), 1);
    }
    list_ = qobject_cast<QTreeWidget*>(control(childList));
    if (list_ != nullptr) {
        list_->setIconSize(QSize(16, 16));
        list_->setMinimumHeight(110);
        connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { enableControls(); });
        connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { editSelected(); });
    }
    for (const tblToolButton& b : tblKToolButtons)
        if (auto* button = qobject_cast<QPushButton*>(control(b.id))) {
            button->setIcon(QApplication::style()->standardIcon(b.icon));
            button->setToolTip(b.tip);
            button->setStatusTip(b.status);
            button->setAccessibleName(b.tip);
        }
    const auto onClick = [this](int id, auto action) {
        if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
            connect(button, &QAbstractButton::clicked, this, [this, action] {
                if (!isRefreshing()) action();
            });
    };
    onClick(noneButton, [this] { setOrganization(0); });
    onClick(dimensionsButton, [this] { setOrganization(tblByDimensions); });
    onClick(keySequenceButton, [this] { setOrganization(tblByKeySequence); });
    onClick(allowButton, [this] { setOverflow(true); });
    onClick(disallowButton, [this] { setOverflow(false); });
    onClick(deleteButton, [this] { deleteSelected(); });
    onClick(upButton, [this] { moveSelected(-1); });
    onClick(downButton, [this] { moveSelected(1); });
    onClick(editButton, [this] { editSelected(); });
    if (auto* edit = qobject_cast<QLineEdit*>(control(pctfreeEdit))) AcceptedCharacters::install(*edit, "0123456789");
    dimensionLink_ = CnubixHyperlink::attachTo(control(createDimension));
    keySequenceLink_ = CnubixHyperlink::attachTo(control(createKeySequence));
    for (CnubixHyperlink* link : {dimensionLink_, keySequenceLink_})
        if (link != nullptr) link->createOnClick = true;
    if (dimensionLink_ != nullptr) dimensionLink_->createType = nbx::meta_type::dimension;
    if (keySequenceLink_ != nullptr) keySequenceLink_->createType = nbx::meta_type::key_sequence;
    pointLinks();
}

void CPPDB2TablePhysical::buildRows() {
    grids::GridPropHolder& rows = holder();
    if (const int existing = rows.findCategory(tblPhysicalCategory); existing != -1) {
        rows.assignObjects(existing, objects());
    } else {
        rows.beginCategory(tblPhysicalCategory, objects(), 0,
                           "relate to the treatment of the storage characteristics of the table");
        for (const std::uint32_t id : tblKGridRows) rows.addProperty(id, objects());
        if (nbx::NBXDatabaseDB2::is9(dbmsType()))
            for (const std::uint32_t id : tblKVersion9Rows) rows.addProperty(id, objects());
        rows.endCategory();
    }
    rows.addObjectProperties(objects(), "");
}

void CPPDB2TablePhysical::pointLinks() {
    // A link makes its child under the first edited object.
    for (CnubixHyperlink* link : {dimensionLink_, keySequenceLink_}) {
        if (link == nullptr) continue;
        link->createOwner = firstObject();
        link->objects = objects();
        link->setTargetObject(nullptr);
    }
}

void CPPDB2TablePhysical::rebind() {
    COraclePhysPropsPP::rebind();
    pointLinks();
}

bool CPPDB2TablePhysical::showsProperty(std::uint32_t id) const {
    return id == tblOrganizationProperty || id == tblAllowOverflowProperty || id == tblPctfreeProperty ||
           COraclePhysPropsPP::showsProperty(id);
}

std::uint32_t CPPDB2TablePhysical::propertyOfControl(int controlId) const {
    switch (controlId) {
    case noneButton:
    case dimensionsButton:
    case keySequenceButton: return tblOrganizationProperty;
    case allowButton:
    case disallowButton: return tblAllowOverflowProperty;
    case pctfreeEdit: return tblPctfreeProperty;
    default: return COraclePhysPropsPP::propertyOfControl(controlId);
    }
}

int CPPDB2TablePhysical::organization() const {
    bool differs = false;
    const std::int16_t value = nbx::NBXObjects::shortProp(objects(), tblOrganizationProperty, 0, differs);
    if (differs) return -1;
    return value == 1 ? 0 : value;
}

void CPPDB2TablePhysical::refresh(std::uint32_t p) {
    if (!isInitialized()) return;
    COraclePhysPropsPP::refresh(p);
    if (objects().empty()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (p == 0 || p == tblOrganizationProperty) showOrganization();
    if (p == 0 || p == tblOrganizationProperty || p == tblAllowOverflowProperty) showOverflow();
    if (p == 0 || p == tblPctfreeProperty)
        if (auto* edit = qobject_cast<QLineEdit*>(control(pctfreeEdit))) {
            const QString text = db2::numberText(objects(), tblPctfreeProperty);
            if (edit->text() != text) edit->setText(text);
        }
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPDB2TablePhysical::showOrganization() {
    const int value = organization();
    db2::checkOneOf(*this, {{noneButton, value == 0}, {dimensionsButton, value == tblByDimensions},
                            {keySequenceButton, value == tblByKeySequence}});
    if (list_ == nullptr) return;
    const opf::object* kept = selectedChild();
    const std::uint32_t type = tblChildTypeOf(value);
    listed_.clear();
    opf::object* first = firstObject();
    if (type != 0 && nbx::NBXPartitionable::isTable(first)) opf::children_by_type(first, listed_, type);
    const QSignalBlocker quiet(list_);
    list_->clear();
    const QIcon icon = shell::TypeImage(shell::GetTypeImageIndex(type, shell::kGenericObjectImage, nullptr, 0));
    for (const opf::object* child : listed_) {
        auto* row = new QTreeWidgetItem({QString::fromStdString(opf::object_name(child))});
        row->setIcon(0, icon);
        list_->addTopLevelItem(row);
    }
    // The previously selected object stays selected while it is listed.
    const auto found = std::find(listed_.begin(), listed_.end(), kept);
    if (found != listed_.end()) {
        QTreeWidgetItem* row = list_->topLevelItem(static_cast<int>(found - listed_.begin()));
        list_->setCurrentItem(row);
        list_->scrollToItem(row);
    }
}

void CPPDB2TablePhysical::showOverflow() {
    bool differs = false;
    const bool allow = nbx::NBXObjects::boolProp(objects(), tblAllowOverflowProperty, differs, nullptr);
    db2::checkOneOf(*this, {{allowButton, !differs && allow}, {disallowButton, !differs && !allow}});
}

void CPPDB2TablePhysical::placeListBelow(int radioId) {
    auto* group = control(organizeGroup);
    auto* column = group != nullptr ? qobject_cast<QVBoxLayout*>(group->layout()) : nullptr;
    if (column == nullptr) return;
    const auto rowOf = [column](QWidget* widget) {
        for (int i = 0; i < column->count(); ++i)
            if (QLayout* row = column->itemAt(i)->layout(); row != nullptr && row->indexOf(widget) >= 0) return i;
        return -1;
    };
    const int buttons = rowOf(control(deleteButton));
    const int list = rowOf(control(childList));
    const int anchor = rowOf(control(radioId));
    if (buttons < 0 || list != buttons + 1 || anchor < 0 || anchor + 1 == buttons) return;
    QLayoutItem* listRow = column->takeAt(list);
    QLayoutItem* buttonRow = column->takeAt(buttons);
    const int at = rowOf(control(radioId)) + 1;
    column->insertItem(at, buttonRow);
    column->insertItem(at + 1, listRow);
}

void CPPDB2TablePhysical::enableControls() {
    COraclePhysPropsPP::enableControls();
    if (!isInitialized() || objects().empty()) return;
    const int value = organization();
    const bool listed = value == tblByDimensions || value == tblByKeySequence;
    const auto show = [this](int id, bool on) {
        if (QWidget* w = control(id)) {
            w->setVisible(on);
            w->setEnabled(on);
        }
    };
    show(createDimension, value == tblByDimensions);
    show(createKeySequence, value == tblByKeySequence);
    if (listed) placeListBelow(value == tblByDimensions ? dimensionsButton : keySequenceButton);
    for (const int id : {childList, deleteButton, upButton, downButton, editButton}) show(id, listed);
    for (const int id : {overflowGroup, allowButton, disallowButton, pctfreeLabel, pctfreeEdit})
        show(id, value == tblByKeySequence);
    if (!listed || list_ == nullptr) return;
    const int row = list_->currentItem() != nullptr && list_->currentItem()->isSelected()
                        ? list_->indexOfTopLevelItem(list_->currentItem())
                        : -1;
    const auto enable = [this](int id, bool on) {
        if (QWidget* w = control(id)) w->setEnabled(on);
    };
    enable(deleteButton, row >= 0);
    enable(editButton, row >= 0);
    enable(upButton, row > 0);
    enable(downButton, row >= 0 && row + 1 < list_->topLevelItemCount());
}

void CPPDB2TablePhysical::setOrganization(std::int16_t value) {
    if (!nbx::NBXObjects::changeProp(objects(), tblOrganizationProperty, opf::short_property(value)))
        refresh(tblOrganizationProperty);
}

void CPPDB2TablePhysical::setOverflow(bool allow) {
    if (!nbx::NBXObjects::changeProp(objects(), tblAllowOverflowProperty, opf::bool_property(allow)))
        refresh(tblAllowOverflowProperty);
}

bool CPPDB2TablePhysical::applyControl(int controlId) {
    if (controlId == pctfreeEdit) {
        const auto* edit = qobject_cast<QLineEdit*>(control(pctfreeEdit));
        return edit != nullptr && db2::applyWholeNumber(objects(), edit->text(), tblPctfreeProperty);
    }
    return COraclePhysPropsPP::applyControl(controlId);
}

opf::object* CPPDB2TablePhysical::selectedChild() const {
    if (list_ == nullptr || list_->currentItem() == nullptr || !list_->currentItem()->isSelected()) return nullptr;
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    return row >= 0 && row < static_cast<int>(listed_.size()) ? listed_[static_cast<std::size_t>(row)] : nullptr;
}

void CPPDB2TablePhysical::deleteSelected() {
    opf::object* child = selectedChild();
    if (child == nullptr) return;
    if (!db2::editInTransaction(child->model(), "Delete " + opf::object_name(child),
                                [child] { return opf::framework::instance().delete_object(child); }))
        refresh(tblOrganizationProperty);
}

void CPPDB2TablePhysical::moveSelected(int step) {
    opf::object* child = selectedChild();
    opf::object* owner = child != nullptr ? child->owner() : nullptr;
    if (owner == nullptr) return;
    const std::int32_t at = owner->child_position(child);
    if (at < 0 || at + step < 0) return;
    const std::string name =
        "Move " + nbx::NBXObject::metaName(child) + (step < 0 ? std::string(" Up") : std::string(" Down"));
    // The edit goes to the model the page edits, whichever model is current.
    if (!db2::editInTransaction(child->model(), name, [&] {
            return owner->set_child_order(child, static_cast<std::uint32_t>(at + step));
        }))
        refresh(tblOrganizationProperty);
}

void CPPDB2TablePhysical::editSelected() {
    if (opf::object* child = selectedChild(); child != nullptr && child->model() != nullptr)
        postSelectObject(child->model(), child->id());
}

bool CPPDB2TablePhysical::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    // The base drops a deleted object whether or not the page was shown.
    if (o != nullptr && isInitialized() && containsObject(o)) {
        opf::object* child = nullptr;
        if (const auto* added = msg.as_child_add()) child = added->child();
        if (const auto* removed = msg.as_child_remove()) child = removed->child();
        if (const auto* ordered = msg.as_child_order()) child = ordered->child();
        if (child != nullptr && (child->type() == nbx::meta_type::dimension ||
                                 child->type() == nbx::meta_type::key_sequence)) {
            refresh(tblOrganizationProperty);
            return true;
        }
        // A template taken on may change every value shown.
        if (msg.kind() == opf::message_kind::inherits_add) {
            refresh(0);
            return true;
        }
        if (const auto* notInheritable = msg.as_property_set_not_inheritable()) {
            if (showsProperty(notInheritable->property_id())) refresh(notInheritable->property_id());
            return true;
        }
    }
    return COraclePhysPropsPP::notify(sender, msg);
}

}  // namespace qm::pages::storage
