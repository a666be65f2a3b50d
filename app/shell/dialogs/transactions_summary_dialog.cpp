#include "dialogs/transactions_summary_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "nbx/database.h"
#include "nbx/model.h"
#include "opf/delta.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::shell {
namespace {

// Renders the details of a summary into the tree, the labels in the model's
// own names of its types and properties.
class SummaryTreeWriter {
public:
    explicit SummaryTreeWriter(opf::model& model) : model_(model), kind_(nbx::NBXModel::databaseType(&model)) {}

    void addDeleted(QTreeWidgetItem* parent, const std::vector<opf::delta_detail*>& details, int depth) const {
        for (const opf::delta_detail* detail : details) {
            const auto* deleted = dynamic_cast<const opf::detail_delete*>(detail);
            std::string path;
            if (depth == 0 && deleted != nullptr && deleted->owner() != nullptr &&
                deleted->owner() != model_.as_object())
                path = opf::object_full_path_name(deleted->owner()) + ".";
            QTreeWidgetItem* item =
                line(parent, typeLabel(detail->object_type()) + " : " + path + detail->object_name());
            if (deleted != nullptr) addDeleted(item, deleted->children(), depth + 1);
        }
    }

    void addCreated(QTreeWidgetItem* parent, const std::vector<opf::delta_detail*>& details, int depth) const {
        for (const opf::delta_detail* detail : details) {
            const opf::object* object = model_.find_object(detail->object_id());
            const std::string name =
                depth == 0 && object != nullptr ? opf::object_full_path_name(object) : detail->object_name();
            QTreeWidgetItem* item = line(parent, typeLabel(detail->object_type()) + " : " + name);
            QTreeWidgetItem* properties = line(item, "PROPERTIES");
            if (object != nullptr) addCreatedProperties(properties, *object);
            if (const auto* created = dynamic_cast<const opf::detail_create*>(detail))
                addCreated(item, created->children(), depth + 1);
        }
    }

    void addModified(QTreeWidgetItem* parent, const std::vector<opf::delta_detail*>& details) const {
        for (const opf::delta_detail* detail : details) {
            const opf::object* object = model_.find_object(detail->object_id());
            const std::string path = object != nullptr ? opf::object_full_path_name(object) : detail->object_name();
            QTreeWidgetItem* item = line(parent, typeLabel(detail->object_type()) + " : " + path);
            const auto* modified = dynamic_cast<const opf::detail_modified*>(detail);
            const auto* original = dynamic_cast<const opf::detail_base_original_properties*>(detail);
            if (modified == nullptr) continue;
            addChangedProperties(item, object, detail->object_type(), *modified, original);
            addPositions(item, *modified);
            addOwnerChange(item, object, *modified);
        }
    }

private:
    std::string typeLabel(std::uint32_t type) const {
        const opf::meta_object* meta = model_.meta_model().meta_object(type);
        return meta != nullptr ? nbx::NBXDatabase::metaName(kind_, *meta) : std::to_string(type);
    }
    std::string propertyLabel(std::uint32_t type, std::uint32_t id) const {
        const opf::meta_object* meta = model_.meta_model().meta_object(type);
        const opf::meta_property* property = meta != nullptr ? meta->property(id) : nullptr;
        return property != nullptr ? nbx::NBXDatabase::metaName(kind_, *property) : std::to_string(id);
    }
    static QTreeWidgetItem* line(QTreeWidgetItem* parent, const std::string& text) {
        return new QTreeWidgetItem(parent, {QString::fromStdString(text)});
    }

    void addCreatedProperties(QTreeWidgetItem* properties, const opf::object& object) const {
        const opf::meta_object* meta = model_.meta_model().meta_object(object.type());
        opf::property_map values;
        object.all_properties(values);
        for (const auto& [id, value] : values) {
            const opf::meta_property* property = meta != nullptr ? meta->property(id) : nullptr;
            if (value == nullptr || property == nullptr || opf::skip_in_tran_history_fp(&object, property)) continue;
            line(properties, propertyLabel(object.type(), id) + " : " + value->as_string());
        }
    }

    void addChangedProperties(QTreeWidgetItem* item, const opf::object* object, std::uint32_t type,
                              const opf::detail_modified& modified,
                              const opf::detail_base_original_properties* original) const {
        const std::vector<std::uint32_t> changed = modified.changed_properties();
        if (changed.empty()) return;
        QTreeWidgetItem* properties = line(item, "PROPERTIES");
        for (std::uint32_t id : changed) {
            std::string now;
            if (object != nullptr && !object->get_property_as_string(id, now)) now.clear();
            std::string before = original != nullptr ? original->original_value_as_string(id) : std::string();
            line(properties, propertyLabel(type, id) + " : (" + orDashes(before) + " | " + orDashes(now) + ")");
        }
    }

    void addPositions(QTreeWidgetItem* item, const opf::detail_modified& modified) const {
        const std::vector<opf::position_change*> order = modified.child_order_changes();
        if (!order.empty()) {
            QTreeWidgetItem* group = line(item, "CHILDREN POSITIONS:");
            for (const opf::position_change* change : order)
                line(group, childLabel(change->object) +
                                ") : Position Changed From :" + std::to_string(change->original_position) + " To " +
                                std::to_string(change->final_position));
        }
        const std::vector<opf::position_change*> inherits = modified.inherits_from_changes();
        if (inherits.empty()) return;
        QTreeWidgetItem* group = line(item, "INHERITS FROM");
        for (const opf::position_change* change : inherits) {
            std::string text = childLabel(change->object);
            if (change->original_position == -1)
                text += ") : Added At Position :" + std::to_string(change->final_position);
            else if (change->final_position == -1)
                text += ") : Deleted From Position :" + std::to_string(change->original_position);
            else
                text += ") : Position Changed From :" + std::to_string(change->original_position) + " To " +
                        std::to_string(change->final_position);
            line(group, text);
        }
    }

    void addOwnerChange(QTreeWidgetItem* item, const opf::object* object, const opf::detail_modified& modified) const {
        const opf::object* oldOwner = modified.old_owner();
        if (oldOwner == nullptr) return;
        QTreeWidgetItem* group = line(item, "OWNER CHANGE");
        line(group, "Old Owner: " + opf::object_full_path_name(oldOwner));
        const opf::object* owner = object != nullptr ? object->owner() : nullptr;
        line(group, "New Owner: " + (owner != nullptr ? opf::object_full_path_name(owner) : std::string()));
    }

    std::string childLabel(const opf::object* child) const {
        if (child == nullptr) return "(";
        return typeLabel(child->type()) + "(" + opf::object_name(child);
    }
    static std::string orDashes(const std::string& text) { return text.empty() ? "----" : text; }

    opf::model& model_;
    std::uint32_t kind_;
};

}  // namespace

TransactionsSummaryDialog::TransactionsSummaryDialog(opf::model* model, QWidget* parent) : QDialog(parent) {
    setObjectName("transactionsSummaryDialog");
    setWindowTitle("Model Transactions Summary");
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("summaryTree");
    tree_->setHeaderHidden(true);
    tree_->setMinimumSize(560, 480);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addWidget(buttons);
    if (model == nullptr) return;

    // The whole recorded history; none when it is empty.
    const std::shared_ptr<opf::delta> summary = model->transaction_delta(nullptr);
    auto* deleted = new QTreeWidgetItem(tree_, {"DELETED ITEMS"});
    auto* created = new QTreeWidgetItem(tree_, {"CREATED ITEMS"});
    auto* modified = new QTreeWidgetItem(tree_, {"MODIFIED ITEMS"});
    if (summary != nullptr) {
        const SummaryTreeWriter writer(*model);
        writer.addDeleted(deleted, summary->deleted(), 0);
        writer.addCreated(created, summary->created(), 0);
        writer.addModified(modified, summary->modified());
    }
    for (QTreeWidgetItem* group : {created, deleted, modified}) group->setExpanded(group->childCount() > 0);
    tree_->scrollToItem(deleted);
}

}  // namespace qm::shell
