#include "list_box_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "prop_vis_page.h"

namespace qm::pages {
namespace {

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& tip, QStyle::StandardPixmap image) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setIcon(parent->style()->standardIcon(image));
    button->setAutoRaise(true);
    return button;
}

}  // namespace

CnubixListBoxEditControl::CnubixListBoxEditControl(PropVisPage& page, QWidget* parent)
    : QWidget(parent), page_(page) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    caption_ = new QLabel(this);
    tools->addWidget(caption_);
    tools->addStretch(1);
    add_ = toolButton(this, "listAdd", "New", QStyle::SP_FileDialogNewFolder);
    delete_ = toolButton(this, "listDelete", "Delete", QStyle::SP_TrashIcon);
    up_ = toolButton(this, "listUp", "Move Up", QStyle::SP_ArrowUp);
    down_ = toolButton(this, "listDown", "Move Down", QStyle::SP_ArrowDown);
    for (QToolButton* button : {add_, delete_, up_, down_}) tools->addWidget(button);
    layout->addLayout(tools);
    list_ = new QListWidget(this);
    list_->setObjectName("listItems");
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    layout->addWidget(list_);

    connect(list_, &QListWidget::itemChanged, this, &CnubixListBoxEditControl::renamed);
    connect(add_, &QToolButton::clicked, this, [this] {
        // The new item is named in place; it joins the property once named.
        auto* item = new QListWidgetItem(QString(), list_);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        adding_ = list_->row(item);
        list_->setCurrentItem(item);
        list_->editItem(item);
    });
    connect(delete_, &QToolButton::clicked, this, [this] {
        if (list_->currentRow() >= 0) itemDeleted(list_->currentRow());
    });
    connect(up_, &QToolButton::clicked, this, [this] {
        const int row = list_->currentRow();
        if (row > 0) itemMoved(row, row - 1);
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        const int row = list_->currentRow();
        if (row >= 0 && row + 1 < list_->count()) itemMoved(row, row + 1);
    });
}

void CnubixListBoxEditControl::setCaption(const QString& caption) { caption_->setText(caption); }

QString CnubixListBoxEditControl::caption() const { return caption_->text(); }

void CnubixListBoxEditControl::renamed(QListWidgetItem* item) {
    if (filling_ || item == nullptr) return;
    const int row = list_->row(item);
    if (row == adding_) {
        adding_ = -1;
        if (item->text().isEmpty()) {
            fillFromProperty();  // named nothing: no new item
            return;
        }
        itemAdded(item->text());
        return;
    }
    itemChanged(row, item->text());
}

void CnubixListBoxEditControl::fillFromProperty() {
    const QString kept = list_->currentItem() != nullptr ? list_->currentItem()->text() : QString();
    filling_ = true;
    list_->setUpdatesEnabled(false);
    list_->clear();
    adding_ = -1;
    if (object_ != nullptr) {
        const auto value = object_->get_property(propertyId_);
        if (const auto* strings = dynamic_cast<const opf::vector_property*>(value.get())) {
            for (const opf::abstract_property* element : strings->elements()) {
                auto* item = new QListWidgetItem(QString::fromStdString(element->as_string()), list_);
                item->setFlags(item->flags() | Qt::ItemIsEditable);
            }
        }
    }
    if (!kept.isEmpty()) select(kept);
    list_->setUpdatesEnabled(true);
    filling_ = false;
}

void CnubixListBoxEditControl::select(const QString& text) {
    const QList<QListWidgetItem*> found = list_->findItems(text, Qt::MatchExactly);
    if (!found.isEmpty()) list_->setCurrentItem(found.front());
}

bool CnubixListBoxEditControl::edit(const char* suffix, const std::function<bool(opf::object&)>& change) {
    if (object_ == nullptr) return false;
    opf::model* model = object_->model();
    // Named by the property as the object's own model knows it.
    const std::string name = opf::property_name(object_->type(), propertyId_, model) + suffix;
    opf::transaction_object transaction(model, name);
    return change(*object_) && transaction.commit();
}

bool CnubixListBoxEditControl::itemChanged(int index, const QString& text) {
    page_.setEditing(false);
    const bool done = edit(" Changed", [&](opf::object& o) {
        return o.set_vecprop_element(propertyId_, opf::string_property(text.toStdString()),
                                     static_cast<std::uint32_t>(index));
    });
    if (done) select(text);
    return done;
}

bool CnubixListBoxEditControl::itemAdded(const QString& text) {
    page_.setEditing(false);
    // Always at the end of the vector, wherever the list showed it.
    const bool done = edit(" Added", [&](opf::object& o) {
        return o.append_vecprop_element(propertyId_, opf::string_property(text.toStdString()));
    });
    if (done) select(text);
    return done;
}

bool CnubixListBoxEditControl::itemMoved(int from, int to) {
    const QString text = list_->item(from) != nullptr ? list_->item(from)->text() : QString();
    const bool done = edit(" Order Changed", [&](opf::object& o) {
        return o.move_vecprop_element(propertyId_, static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to));
    });
    if (done) select(text);
    return done;
}

bool CnubixListBoxEditControl::itemDeleted(int index) {
    const bool done = edit(" Removed", [&](opf::object& o) {
        return o.delete_vecprop_element(propertyId_, static_cast<std::uint32_t>(index));
    });
    if (done && index < list_->count()) list_->setCurrentRow(index);
    return done;
}

}  // namespace qm::pages
