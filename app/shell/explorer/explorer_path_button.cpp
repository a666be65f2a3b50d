#include "explorer/explorer_path_button.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>

#include "frame/main_frame.h"
#include "images/icon_set.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/filter.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::shell {
namespace {

bool isModelExplorerType(const opf::meta_object& meta) {
    const auto* flag =
        dynamic_cast<const opf::bool_property*>(meta.find_attribute(nbx::meta_attr::model_explorer_object));
    return flag != nullptr && flag->value();
}

QString typeDisplayName(opf::object* object, const opf::meta_object* meta) {
    opf::model* model = object->model();
    return QString::fromStdString(nbx::NBXModel::metaNameObj(model, meta, nbx::NBXModel::databaseType(model)));
}

}  // namespace

std::vector<ExplorerButtonEntry> explorerButtonEntries(opf::object* object) {
    std::vector<ExplorerButtonEntry> entries;
    if (object == nullptr) return entries;
    std::vector<opf::meta_object*> types;
    nbx::NBXObject::displayChildMetatypes(object, types, nullptr);
    const bool underModel = nbx::NBXModel::isModel(object);
    for (const opf::meta_object* meta : types) {
        if (underModel && !isModelExplorerType(*meta)) continue;
        if (!entries.empty()) entries.push_back({});
        entries.push_back({meta->id(), nullptr, typeDisplayName(object, meta)});
        std::vector<opf::object*> children;
        opf::children_by_type(object, children, meta->id());
        std::erase_if(children, [](const opf::object* child) { return nbx::NBXObject::builtin(child); });
        const opf::sorter& order = nbx::NBXObject::objectSorter(meta->id());
        std::stable_sort(children.begin(), children.end(),
                         [&order](const opf::object* a, const opf::object* b) { return order.do_it(a, b); });
        if (!children.empty()) entries.push_back({});
        for (opf::object* child : children)
            entries.push_back({child->type(), child, QString::fromStdString(opf::object_name(child))});
    }
    return entries;
}

CExplorerButton::CExplorerButton(opf::object* object, QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);  // flat, as the buttons of a path bar are
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::MenuButtonPopup);
    setFocusPolicy(Qt::StrongFocus);
    auto* dropDown = new QMenu(this);
    dropDown->setObjectName("explorerButtonMenu");
    setMenu(dropDown);
    connect(dropDown, &QMenu::aboutToShow, this, &CExplorerButton::fillMenu);
    connect(this, &QToolButton::clicked, this, [this] {
        setFocus();
        if (object_ != nullptr) selectObject(object_);
    });
    setObject(object);
}

void CExplorerButton::setObject(opf::object* object) {
    object_ = object;
    setText(object != nullptr ? QString::fromStdString(opf::object_name(object)) : QString());
    // The object's type picture, as the explorer shows it.
    setIcon(object != nullptr ? TypeIcon(object->type(), object,
                                         static_cast<int>(nbx::NBXModel::notation(object->model()->as_object())))
                              : QIcon());
}

void CExplorerButton::fillMenu() {
    QMenu* dropDown = menu();
    dropDown->clear();
    entries_ = explorerButtonEntries(object_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const ExplorerButtonEntry& entry = entries_[i];
        if (entry.isSeparator()) {
            dropDown->addSeparator();
            continue;
        }
        // The text after the tab stands right-aligned, where a menu shows keys.
        QAction* item = dropDown->addAction(entry.isType() ? entry.text + "\tCtrl+Click (New)" : entry.text);
        if (entry.isType()) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        connect(item, &QAction::triggered, this, [this, i] { chooseEntry(i, QGuiApplication::keyboardModifiers()); });
    }
}

void CExplorerButton::chooseEntry(std::size_t index, Qt::KeyboardModifiers modifiers) {
    if (object_ == nullptr || index >= entries_.size() || entries_[index].isSeparator()) return;
    const ExplorerButtonEntry entry = entries_[index];
    if (!entry.isType()) {
        selectObject(entry.object);
        return;
    }
    if (!modifiers.testFlag(Qt::ControlModifier)) {
        selectObject(object_, entry.type);
        return;
    }
    opf::transaction_object transaction(object_->model(), "Create New " + entry.text.toStdString());
    opf::object* made = opf::framework::instance().create_object(entry.type, object_);
    if (made != nullptr && transaction.commit()) {
        selectObject(made);
        return;
    }
    // A refused child leaves no trace.
    if (transaction.is_open()) transaction.rollback();
    selectObject(object_, entry.type);
}

void CExplorerButton::selectObject(opf::object* object, std::uint32_t childType) {
    CMainFrame* frame = mainFrame();
    if (frame == nullptr) return;
    const std::vector<opf::object*> objects{object};
    frame->SelectObjects(singleObjectRequest(objects, childType));
}

}  // namespace qm::shell
