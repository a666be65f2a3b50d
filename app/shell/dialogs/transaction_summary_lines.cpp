#include "dialogs/transaction_summary_lines.h"

#include <QTreeWidgetItem>
#include <algorithm>
#include <cctype>

#include "nbx/database.h"
#include "nbx/model.h"
#include "nbx/property_translator.h"
#include "nbx/secret_properties.h"
#include "opf/delta.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::shell {
namespace {

QTreeWidgetItem* line(QTreeWidgetItem* parent, const std::string& text) {
    return new QTreeWidgetItem(parent, {QString::fromStdString(text)});
}

std::string orDashes(const std::string& text) { return text.empty() ? "----" : text; }

}  // namespace

TransactionSummaryLines::TransactionSummaryLines(opf::model& model, Form form)
    : model_(model), form_(form), kind_(nbx::NBXModel::databaseType(&model)) {}

void TransactionSummaryLines::addDeleted(QTreeWidgetItem* parent, const std::vector<opf::delta_detail*>& details,
                                         int depth) const {
    for (const opf::delta_detail* detail : details) {
        const auto* deleted = dynamic_cast<const opf::detail_delete*>(detail);
        std::string path;
        if (depth == 0 && deleted != nullptr && deleted->owner() != nullptr && deleted->owner() != model_.as_object())
            path = opf::object_full_path_name(deleted->owner()) + ".";
        QTreeWidgetItem* item = line(parent, typeLabel(detail->object_type()) + " : " + path + detail->object_name());
        if (deleted != nullptr) addDeleted(item, deleted->children(), depth + 1);
    }
}

void TransactionSummaryLines::addCreated(QTreeWidgetItem* parent, const std::vector<opf::delta_detail*>& details,
                                         int depth) const {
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

void TransactionSummaryLines::addModified(QTreeWidgetItem* parent,
                                          const std::vector<opf::delta_detail*>& details) const {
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

std::string TransactionSummaryLines::typeLabel(std::uint32_t type) const {
    const opf::meta_object* meta = model_.meta_model().meta_object(type);
    return meta != nullptr ? nbx::NBXDatabase::metaName(kind_, *meta) : std::to_string(type);
}

std::string TransactionSummaryLines::propertyLabel(std::uint32_t type, std::uint32_t id) const {
    const opf::meta_object* meta = model_.meta_model().meta_object(type);
    const opf::meta_property* property = meta != nullptr ? meta->property(id) : nullptr;
    return property != nullptr ? nbx::NBXDatabase::metaName(kind_, *property) : std::to_string(id);
}

bool TransactionSummaryLines::isPassword(std::uint32_t type, std::uint32_t id) const {
    const opf::meta_object* meta = model_.meta_model().meta_object(type);
    const opf::meta_property* property = meta != nullptr ? meta->property(id) : nullptr;
    return property != nullptr && nbx::isSecretPropertyName(property->name());
}

void TransactionSummaryLines::addCreatedProperties(QTreeWidgetItem* properties, const opf::object& object) const {
    const opf::meta_object* meta = model_.meta_model().meta_object(object.type());
    opf::property_map values;
    object.all_properties(values);
    for (const auto& [id, value] : values) {
        const opf::meta_property* property = meta != nullptr ? meta->property(id) : nullptr;
        if (value == nullptr || property == nullptr || opf::skip_in_tran_history_fp(&object, property)) continue;
        std::string text = value->as_string();
        if (form_ == Form::Pane &&
            !nbx::NBXPropertyTranslator::instance().getStringValue(object.type(), id, text, value.get(), kind_)) {
            // No display text of its own: the stored text stands.
        }
        if (isPassword(object.type(), id)) text = hiddenValue();
        line(properties, propertyLabel(object.type(), id) + " : " + text);
    }
}

void TransactionSummaryLines::addChangedProperties(QTreeWidgetItem* item, const opf::object* object, std::uint32_t type,
                                                   const opf::detail_modified& modified,
                                                   const opf::detail_base_original_properties* original) const {
    const std::vector<std::uint32_t> changed = modified.changed_properties();
    if (changed.empty()) return;
    QTreeWidgetItem* properties = line(item, "PROPERTIES");
    for (std::uint32_t id : changed) {
        std::string now;
        if (object != nullptr && !object->get_property_as_string(id, now)) now.clear();
        std::string before = original != nullptr ? original->original_value_as_string(id) : std::string();
        if (isPassword(type, id)) {
            before = before.empty() ? before : hiddenValue();
            now = now.empty() ? now : hiddenValue();
        }
        line(properties, propertyLabel(type, id) + " : (" + orDashes(before) + " | " + orDashes(now) + ")");
    }
}

void TransactionSummaryLines::addPositions(QTreeWidgetItem* item, const opf::detail_modified& modified) const {
    const std::vector<opf::position_change*> order = modified.child_order_changes();
    if (!order.empty()) {
        const bool pane = form_ == Form::Pane;
        QTreeWidgetItem* group = line(item, pane ? "CHILDREN POSITIONS" : "CHILDREN POSITIONS:");
        for (const opf::position_change* change : order) {
            std::string label = childLabel(change->object);
            // The pane writes "Table (NAME"; the dialog "Table(NAME".
            if (pane && change->object != nullptr) label.insert(label.find('('), " ");
            line(group, label + ") : Position Changed From :" + std::to_string(change->original_position) + " To " +
                            std::to_string(change->final_position));
        }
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

void TransactionSummaryLines::addOwnerChange(QTreeWidgetItem* item, const opf::object* object,
                                             const opf::detail_modified& modified) const {
    const opf::object* oldOwner = modified.old_owner();
    if (oldOwner == nullptr) return;
    QTreeWidgetItem* group = line(item, "OWNER CHANGE");
    line(group, "Old Owner: " + opf::object_full_path_name(oldOwner));
    const opf::object* owner = object != nullptr ? object->owner() : nullptr;
    line(group, "New Owner: " + (owner != nullptr ? opf::object_full_path_name(owner) : std::string()));
}

std::string TransactionSummaryLines::childLabel(const opf::object* child) const {
    if (child == nullptr) return "(";
    return typeLabel(child->type()) + "(" + opf::object_name(child);
}

}  // namespace qm::shell
