#include "model_browser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "application/nubix_singleton.h"
#include "dialogs/transaction_summary_lines.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "images/icon_set.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/display_choices.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/secret_properties.h"
#include "object_type_counts.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::explorer {
namespace {

constexpr std::uint32_t kSkipInModelBrowser = 1035;
constexpr std::uint32_t kBrowsedSchemaProperty = 54;

// What an item is: its object (object items) or meta type (meta items), the
// composition it was reached through, and whether its children were made.
constexpr int kObjectRole = Qt::UserRole + 1;
constexpr int kMetaRole = Qt::UserRole + 2;
constexpr int kFilledRole = Qt::UserRole + 3;

bool attributeIsTrue(const opf::abstract_property* value) {
    const auto* flag = dynamic_cast<const opf::bool_property*>(value);
    return flag != nullptr && flag->value();
}

template <typename Meta>
bool flagged(const Meta& meta, std::uint32_t attribute) {
    return attributeIsTrue(meta.find_attribute(attribute));
}

// A property that holds a secret (a password, an authentication string): its value never shows.
bool holdsPassword(const opf::meta_property& property) { return nbx::isSecretPropertyName(property.name()); }

template <typename T>
T* itemPointer(const QTreeWidgetItem* item, int role) {
    return reinterpret_cast<T*>(item->data(0, role).value<quintptr>());
}

QTreeWidgetItem* browserLine(QTreeWidgetItem* parent, const QString& text) {
    auto* line = new QTreeWidgetItem(parent, QStringList{text});
    line->setData(0, kFilledRole, true);
    return line;
}

}  // namespace

ModelBrowser::ModelBrowser(opf::model* model, Options options, QWidget* parent)
    : QDialog(parent), model_(model), options_(options), kind_(nbx::NBXModel::databaseType(model)) {
    setObjectName("modelBrowser");
    const bool meta = options_.mode == Mode::MetaModel;
    setWindowTitle(meta                        ? "Meta Model Browser"
                   : options_.privilegePicker ? "Select Object Privilige On"
                                              : "Model Browser");
    setMinimumSize(325, 310);
    resize(640, 560);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("modelBrowserTree");
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    legend_ = new QLabel(this);
    legend_->setObjectName("modelBrowserLegend");
    auto* countsLabel = new QLabel("Model Object Counts:", this);
    counts_ = new ObjectTypeCountList(this);
    counts_->setColumns("Number of Objects");
    if (options_.privilegePicker) {
        countsLabel->hide();
        counts_->hide();
        // Several objects may take the same privileges at once.
        tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else {
        counts_->fillTypeCounts(model_, nbx::NBXModel::shouldBeInModelFilter(kind_).get());
    }
    // A browser has one button that closes it; a picker OK and Cancel.
    auto* buttons = new QDialogButtonBox(
        options_.selectionDialog ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    if (!options_.selectionDialog) ok_->setText("Close");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_, 3);
    layout->addWidget(legend_);
    layout->addWidget(countsLabel);
    layout->addWidget(counts_, 1);
    layout->addWidget(buttons);
    connect(tree_, &QTreeWidget::itemExpanded, this, &ModelBrowser::expanding);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &ModelBrowser::selectionChanged);
    QTreeWidgetItem* root = nullptr;
    if (!meta) {
        if (options_.showProperties)
            legend_->setText("(+)  : Calculated Property\n(*)   : Inherited Property");
        else
            legend_->hide();
        if (model_ != nullptr) root = insertObjectItem(nullptr, model_->as_object());
    } else {
        legend_->setText("(-)  : Property/Attribute Not Inheritable");
        const opf::meta_object* modelType =
            model_ != nullptr ? model_->meta_model().meta_object(opf::meta_type::model) : nullptr;
        if (modelType != nullptr) root = insertMetaItem(nullptr, nullptr, modelType);
    }
    if (root != nullptr) {
        tree_->scrollToItem(root);
        root->setExpanded(true);
    }
    tree_->clearSelection();
    if (!meta) selectPreselected();
    if (options_.selectionDialog) ok_->setEnabled(!selected_.empty());
    QApplication::restoreOverrideCursor();
}

bool ModelBrowser::privilegeType(std::uint32_t type) const {
    std::vector<std::uint32_t> types;
    nbx::NBXDatabase::objectPrivilegeTargetTypes(kind_, types);
    return std::find(types.begin(), types.end(), type) != types.end();
}

void ModelBrowser::selectPreselected() {
    QTreeWidgetItem* last = nullptr;
    for (const opf::object* wanted : options_.preselected) {
        if (wanted == nullptr || model_ == nullptr || wanted->model() != model_) continue;
        // Its owners from the model down, each found in its type's folder.
        std::vector<const opf::object*> chain;
        for (const opf::object* o = wanted; o != nullptr && o != model_->as_object(); o = o->owner())
            chain.push_back(o);
        QTreeWidgetItem* at = tree_->topLevelItem(0);
        for (auto step = chain.rbegin(); step != chain.rend() && at != nullptr; ++step) {
            at->setExpanded(true);  // fills it
            const opf::meta_object* type = model_->meta_model().meta_object((*step)->type());
            const QString folderText = type != nullptr ? typeLabel(*type) : QString();
            QTreeWidgetItem* found = nullptr;
            for (int i = 0; i < at->childCount() && found == nullptr; ++i) {
                QTreeWidgetItem* folder = at->child(i);
                if (folder->text(0) != folderText) continue;
                for (int j = 0; j < folder->childCount() && found == nullptr; ++j)
                    if (itemPointer<opf::object>(folder->child(j), kObjectRole) == *step) found = folder->child(j);
                if (found != nullptr) folder->setExpanded(true);
            }
            at = found;
            if (found != nullptr) last = found;
        }
    }
    if (last == nullptr) return;
    tree_->scrollToItem(last);
    tree_->setCurrentItem(last);
    last->setSelected(true);
    selectionChanged();
}

QString ModelBrowser::typeLabel(const opf::meta_object& meta) const {
    return QString::fromStdString(nbx::NBXModel::metaNameObj(model_, &meta, 0));
}

QString ModelBrowser::objectLabel(const opf::object* object) const {
    QString name = QString::fromStdString(opf::fast_unsafe_object_name(object));
    if (name.isEmpty()) name = "<no name>";
    std::string schema;
    if (object->owner() != nullptr && object->owner() == model_->as_object() &&
        nbx::NBXModel::objectTypeUsesSchema(model_, object->type()) && nbx::NBXObject::dbOwner(object, schema))
        name = QString::fromStdString(schema) + "." + name;
    if (options_.showIds) name += " (" + QString::number(object->id()) + ")";
    return name;
}

QTreeWidgetItem* ModelBrowser::insertObjectItem(QTreeWidgetItem* parent, opf::object* object) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    const bool isRoot = model_ != nullptr && object == model_->as_object();
    item->setText(0, isRoot && !options_.rootLabel.isEmpty() ? options_.rootLabel : objectLabel(object));
    item->setIcon(0, shell::TypeIcon(object->type(), object, 0));
    item->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    item->setData(0, kFilledRole, false);
    // In the privilege picker only the model and its tables and views open.
    const bool opens =
        !options_.privilegePicker || isRoot || nbx::diagrams::NBXDisplayChoices::isTableOrView(object->type());
    item->setChildIndicatorPolicy(opens ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
    if (!opens) item->setData(0, kFilledRole, true);
    return item;
}

QTreeWidgetItem* ModelBrowser::insertMetaItem(QTreeWidgetItem* parent, const opf::meta_composition* composition,
                                              const opf::meta_object* meta) {
    const opf::meta_object* shown = meta;
    QString label = typeLabel(*shown);
    if (composition != nullptr) {
        if (const opf::meta_object* child = model_->meta_model().meta_object(composition->id()))
            label = typeLabel(*child);
    }
    if (const std::string definition = meta->definition(); !definition.empty())
        label += " - " + QString::fromStdString(definition);
    // A child type its owner's type does not pass on to types based on it.
    const auto* owner = parent != nullptr && parent->parent() != nullptr
                            ? itemPointer<const opf::meta_object>(parent->parent(), kMetaRole)
                            : nullptr;
    if (owner != nullptr && owner->composition_not_inherited(meta->id())) label += "(-)";
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, label);
    item->setIcon(0, shell::TypeIcon(meta->id(), nullptr, 0));
    item->setData(0, kMetaRole, QVariant::fromValue(reinterpret_cast<quintptr>(meta)));
    item->setData(0, kFilledRole, false);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void ModelBrowser::expanding(QTreeWidgetItem* item) {
    if (item->data(0, kFilledRole).toBool()) return;
    if (options_.mode == Mode::Objects)
        fillObjectItem(item);
    else
        fillMetaItem(item);
}

void ModelBrowser::fillObjectItem(QTreeWidgetItem* item) {
    item->setData(0, kFilledRole, true);
    auto* object = itemPointer<opf::object>(item, kObjectRole);
    const opf::meta_object* meta = object != nullptr ? model_->meta_model().meta_object(object->type()) : nullptr;
    if (meta == nullptr) return;
    auto propertyLabel = [this, object](std::uint32_t id) {
        return QString::fromStdString(nbx::NBXModel::metaNameProp(model_, object->type(), id, 0));
    };
    if (options_.showProperties) {
        std::vector<std::pair<QString, QString>> lines;
        for (const opf::meta_property* property : meta->all_properties()) {
            if (flagged(*property, opf::meta_attr::internal) || flagged(*property, opf::meta_attr::deprecated) ||
                flagged(*property, kSkipInModelBrowser))
                continue;
            std::string value;
            if (!object->get_property_as_string(property->id(), value)) continue;
            const char* how = object->has_local_property(property->id())         ? " : "
                              : object->has_inherited_property(property->id(), true) ? " (*): "
                                                                                     : " (+): ";
            if (holdsPassword(*property)) value = shell::TransactionSummaryLines::hiddenValue();
            const QString label = propertyLabel(property->id());
            lines.emplace_back(label, label + how + QString::fromStdString(value));
        }
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
        });
        for (const auto& line : lines) browserLine(item, line.second);
        if (const std::vector<std::uint32_t> fixed = object->not_inheritable_properties(); !fixed.empty()) {
            QStringList labels;
            for (std::uint32_t id : fixed) labels << propertyLabel(id);
            browserLine(item, "Not Inheritable Properties: " + labels.join("; "));
        }
        std::vector<opf::object*> templates;
        if (object->inherits_from_list(templates) != 0) {
            QStringList paths;
            for (const opf::object* parent : templates) paths << QString::fromStdString(opf::object_full_path_name(parent));
            browserLine(item, "Template(s): " + paths.join("; "));
        }
    }
    // The children, a folder per type, in the order of the types' labels.
    const opf::meta_filter_ptr inModel = nbx::NBXModel::inModelNotInternalDBFilter(model_);
    std::vector<std::pair<QString, const opf::meta_object*>> childTypes;
    for (const opf::meta_composition* composition : meta->all_compositions()) {
        const opf::meta_object* child = model_->meta_model().meta_object(composition->id());
        if (child == nullptr || (inModel != nullptr && !inModel->evaluate(*child))) continue;
        if (options_.privilegePicker && !privilegeType(child->id())) continue;
        childTypes.emplace_back(typeLabel(*child), child);
    }
    std::stable_sort(childTypes.begin(), childTypes.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [label, child] : childTypes) {
        std::vector<opf::object*> children;
        for (std::size_t n = 0; n < object->num_children_of_type(child->id()); ++n)
            if (opf::object* c = object->child_at(child->id(), static_cast<std::uint32_t>(n));
                c->type() == child->id() &&
                (!options_.privilegePicker || nbx::NBXDatabase::canSetObjPrivsOn(kind_, c)))
                children.push_back(c);
        if (children.empty()) continue;
        // By schema and name where the type has a schema, else by name.
        const bool bySchema = child->has_property(kBrowsedSchemaProperty);
        auto key = [bySchema](const opf::object* o) {
            std::string schema;
            if (bySchema) (void)nbx::NBXObject::dbOwner(o, schema);
            return std::make_pair(schema, opf::fast_unsafe_object_name(o));
        };
        std::stable_sort(children.begin(), children.end(),
                         [&key](const opf::object* a, const opf::object* b) { return key(a) < key(b); });
        QTreeWidgetItem* folder = browserLine(item, label);
        folder->setIcon(0, shell::TypeIcon(child->id(), nullptr, 0));
        for (opf::object* c : children) insertObjectItem(folder, c);
    }
}

void ModelBrowser::fillMetaItem(QTreeWidgetItem* item) {
    item->setData(0, kFilledRole, true);
    const auto* meta = itemPointer<const opf::meta_object>(item, kMetaRole);
    if (meta == nullptr) return;
    std::vector<std::pair<QString, QString>> properties;
    for (const opf::meta_property* property : meta->all_properties()) {
        if (flagged(*property, opf::meta_attr::internal)) continue;
        const QString label = QString::fromStdString(nbx::NBXModel::metaNameProp(model_, meta->id(), property->id(), 0));
        QString line = label;
        if (meta->property_not_inherited(property->id()) ||
            flagged(*property, opf::meta_attr::property_not_inheritable))
            line += " (-)";
        if (const std::string type = opf::framework::instance().datatype_name(property->datatype()); !type.empty())
            line += " (" + QString::fromStdString(type) + ")";
        if (const std::string definition = property->definition(); !definition.empty())
            line += " - " + QString::fromStdString(definition);
        properties.emplace_back(label, line);
    }
    if (!properties.empty()) {
        std::stable_sort(properties.begin(), properties.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
        });
        QTreeWidgetItem* folder = browserLine(item, "Properties");
        for (const auto& property : properties) browserLine(folder, property.second);
    }
    const opf::meta_filter_ptr inModel = nbx::NBXModel::inModelNotInternalDBFilter(model_);
    std::vector<std::pair<QString, const opf::meta_composition*>> children;
    for (const opf::meta_composition* composition : meta->all_compositions()) {
        const opf::meta_object* child = model_->meta_model().meta_object(composition->id());
        if (child == nullptr || flagged(*composition, opf::meta_attr::deprecated) ||
            (inModel != nullptr && !inModel->evaluate(*composition)))
            continue;
        children.emplace_back(typeLabel(*child), composition);
    }
    if (children.empty()) return;
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    QTreeWidgetItem* folder = browserLine(item, "Children");
    for (const auto& [label, composition] : children)
        insertMetaItem(folder, composition, model_->meta_model().meta_object(composition->id()));
}

void ModelBrowser::selectionChanged() {
    selected_.clear();
    for (const QTreeWidgetItem* item : tree_->selectedItems())
        if (auto* object = itemPointer<opf::object>(item, kObjectRole)) selected_.push_back(object);
    // A picker takes only objects: a folder or a value line picks nothing.
    if (options_.selectionDialog) ok_->setEnabled(!selected_.empty());
}

namespace {

std::vector<opf::object*> pickInBrowser(opf::model* model, const opf::object* preselected, QWidget* parent,
                                        bool privilegePicker) {
    if (model == nullptr) return {};
    ModelBrowser::Options options;
    options.showProperties = false;
    options.showIds = false;
    options.selectionDialog = true;
    options.privilegePicker = privilegePicker;
    if (privilegePicker && nbx::NBXDatabaseMySQL::isMySQLDatabase(nbx::NBXModel::databaseType(model)))
        options.rootLabel = "Global";
    if (preselected != nullptr) options.preselected = {preselected};
    ModelBrowser browser(model, options, parent != nullptr ? parent : shell::dialogParent());
    if (shell::runModal(browser) != QDialog::Accepted) return {};
    return browser.selectedObjects();
}

}  // namespace

std::vector<opf::object*> pickPrivilegeTargetsInBrowser(opf::model* model, const opf::object* preselected,
                                                         QWidget* parent) {
    return pickInBrowser(model, preselected, parent, true);
}

std::vector<opf::object*> pickModelObjectsInBrowser(opf::model* model, const opf::object* preselected,
                                                    QWidget* parent) {
    return pickInBrowser(model, preselected, parent, false);
}

void runModelBrowser(shell::CMainFrame& /*frame*/, opf::model* model) {
    if (model == nullptr) return;
    ModelBrowser browser(model, {}, shell::dialogParent());
    (void)shell::runModal(browser);
}

void showMetaModelBrowser(shell::CMainFrame& /*frame*/, opf::model* model) {
    static QPointer<ModelBrowser> shown;
    if (model == nullptr) return;
    if (shown == nullptr || shown->model() != model) {
        if (shown != nullptr) shown->deleteLater();
        ModelBrowser::Options options;
        options.mode = ModelBrowser::Mode::MetaModel;
        shown = new ModelBrowser(model, options, shell::dialogParent());
        shown->setAttribute(Qt::WA_DeleteOnClose);
        // Another model current: the window goes.
        QPointer<ModelBrowser> window = shown;
        QObject::connect(&shell::nubixSingleton::instance(), &shell::nubixSingleton::currentModelChanged, window,
                         [window] {
                             if (window != nullptr) window->close();
                         });
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
}

}  // namespace qm::explorer
