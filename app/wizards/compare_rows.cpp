#include "compare_rows.h"

#include <algorithm>
#include <unordered_map>

#include "nbx/database.h"
#include "nbx/meta_sorting.h"
#include "opf/compare.h"
#include "opf/compare_nodes.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace qm::wizards {
namespace {

void appendNode(const opf::object_node* node, int depth, std::vector<CompareItem>& out, const CompareDisplay& display);

// An object only one side holds, or a pair with such an object somewhere below.
bool leadsToOneSided(const opf::object_node* node, bool sourceSide) {
    if (!showsDifference(node)) return false;
    if ((sourceSide ? node->left() : node->right()) == nullptr) return false;
    if (!node->has_both()) return true;
    std::vector<opf::object_node*> children;
    node->children(children);
    for (const opf::object_node* child : children)
        if (leadsToOneSided(child, sourceSide)) return true;
    return false;
}

bool hasOneSidedChild(const opf::object_node* node, bool sourceSide) {
    std::vector<opf::object_node*> children;
    node->children(children);
    for (const opf::object_node* child : children)
        if (leadsToOneSided(child, sourceSide)) return true;
    return false;
}

bool keptByChanges(const opf::object_node* node, const CompareDisplay& display) {
    if (display.sourceChanges && !display.sourceChanges.node(node)) return false;
    if (display.targetChanges && !display.targetChanges.node(node)) return false;
    return true;
}

// "Unresolved Dependencies": what either side's object inherits from or
// refers to that has no partner on the other side.
void appendDependencies(const opf::object_node* node, int depth, std::vector<CompareItem>& out,
                        const CompareDisplay& display) {
    if (display.engine == nullptr) return;
    std::vector<opf::object*> sourceInherits;
    std::vector<opf::object*> sourceRefers;
    std::vector<opf::object*> targetInherits;
    std::vector<opf::object*> targetRefers;
    if (node->left() != nullptr) display.engine->unmatched_references(node->left(), true, sourceInherits, sourceRefers);
    if (node->right() != nullptr)
        display.engine->unmatched_references(node->right(), false, targetInherits, targetRefers);
    if (sourceInherits.empty() && sourceRefers.empty() && targetInherits.empty() && targetRefers.empty()) return;
    CompareItem group;
    group.kind = CompareItemKind::DependencyGroup;
    group.depth = depth + 1;
    group.sourceId = node->left() != nullptr ? node->left()->id() : 0;
    group.targetId = node->right() != nullptr ? node->right()->id() : 0;
    group.equal = true;
    group.sourceText = group.targetText = "Unresolved Dependencies";
    out.push_back(group);
    auto entries = [&](const std::vector<opf::object*>& objects, const QString& lead, bool sourceSide) {
        for (const opf::object* o : objects) {
            CompareItem entry = group;
            entry.kind = CompareItemKind::Dependency;
            entry.depth = depth + 2;
            entry.sourceText = entry.targetText = kComparePlaceholder;
            entry.sourcePlaceholder = !sourceSide;
            entry.targetPlaceholder = sourceSide;
            (sourceSide ? entry.sourceText : entry.targetText) =
                lead + QString::fromStdString(opf::object_full_path_name(o));
            out.push_back(entry);
        }
    };
    entries(sourceInherits, "Inherit From: ", true);
    entries(targetInherits, "Inherit From: ", false);
    entries(sourceRefers, "Reference: ", true);
    entries(targetRefers, "Reference: ", false);
}

void appendNode(const opf::object_node* node, int depth, std::vector<CompareItem>& out, const CompareDisplay& display) {
    const opf::object* source = node->left();
    const opf::object* target = node->right();
    if (source == nullptr && target == nullptr) return;
    if (!keptByChanges(node, display)) return;
    if (node->has_both()) {
        if (display.sourceOnlyObjects && !hasOneSidedChild(node, true)) return;
        if (display.targetOnlyObjects && !hasOneSidedChild(node, false)) return;
        if (display.onlyDifferences && node->is_same()) return;
    } else if (display.onlyMatched || (source != nullptr ? display.targetOnlyObjects : display.sourceOnlyObjects)) {
        return;
    }
    CompareItem row;
    row.depth = depth;
    row.kind = node->has_both()    ? CompareItemKind::Pair
               : source != nullptr ? CompareItemKind::SourceOnly
                                   : CompareItemKind::TargetOnly;
    row.type = node->type();
    row.sourceId = source != nullptr ? source->id() : 0;
    row.targetId = target != nullptr ? target->id() : 0;
    row.equal = node->has_both() && node->is_same();
    row.sourceText = source != nullptr ? QString::fromStdString(opf::object_name(source)) : kComparePlaceholder;
    row.targetText = target != nullptr ? QString::fromStdString(opf::object_name(target)) : kComparePlaceholder;
    row.sourcePlaceholder = source == nullptr;
    row.targetPlaceholder = target == nullptr;
    // An equal pair's rows below wait until the user opens it: a model of
    // thousands of tables is not laid out row by row to show it unchanged.
    if (row.equal && display.opened.count({row.sourceId, row.targetId}) == 0) {
        std::vector<opf::property_node*> properties;
        std::vector<opf::object_node*> children;
        row.childrenPending = node->property_nodes(properties) > 0 || node->children(children) > 0;
        out.push_back(row);
        return;
    }
    out.push_back(row);
    // An object only one side holds stands for its whole sub-tree.
    if (!node->has_both()) {
        if (display.dependencies) appendDependencies(node, depth, out, display);
        return;
    }
    collectPairChildren(node, depth, out, display);
}

// The child types of a node's type in the order their groups show: the
// types it holds by their names for the database, then any other type a
// child has, in the order the compare met it.
std::vector<std::uint32_t> childTypeOrder(std::uint32_t parentType, const std::vector<opf::object_node*>& children,
                                          const CompareDisplay& display) {
    auto cached = display.childTypeOrders.find(parentType);
    if (cached == display.childTypeOrders.end()) {
        const opf::meta_model& meta = display.meta != nullptr ? *display.meta : opf::framework::instance().meta_model();
        std::vector<std::uint32_t> sorted;
        if (const opf::meta_object* type = meta.meta_object(parentType)) {
            std::vector<opf::meta_composition*> compositions = type->all_compositions();
            nbx::NBXMetaSorting::sort(compositions, nbx::NBXMetaSorting::CaseInsensitive, display.databaseType);
            for (const opf::meta_composition* c : compositions) sorted.push_back(c->id());
        }
        cached = display.childTypeOrders.emplace(parentType, std::move(sorted)).first;
    }
    std::vector<std::uint32_t> order = cached->second;
    std::set<std::uint32_t> known(order.begin(), order.end());
    for (const opf::object_node* child : children)
        if (known.insert(child->type()).second) order.push_back(child->type());
    return order;
}

QString typeGroupText(std::uint32_t type, const CompareDisplay& display) {
    auto cached = display.typeTexts.find(type);
    if (cached != display.typeTexts.end()) return cached->second;
    const opf::meta_model& meta = display.meta != nullptr ? *display.meta : opf::framework::instance().meta_model();
    const opf::meta_object* m = meta.meta_object(type);
    const QString text = QString::fromStdString(m != nullptr ? nbx::NBXDatabase::displayName(display.databaseType, *m)
                                                             : opf::object_type_as_string(type));
    return display.typeTexts.emplace(type, text).first->second;
}

// Whether the display shows the group of these nodes (all of one type).
bool showsGroup(const std::vector<const opf::object_node*>& nodes, const CompareDisplay& display) {
    const auto any = [&nodes](const auto& holds) { return std::any_of(nodes.begin(), nodes.end(), holds); };
    bool shown = true;
    if (display.targetOnlyObjects)
        shown = any([](const opf::object_node* n) { return leadsToOneSided(n, false); });
    else if (display.sourceOnlyObjects)
        shown = any([](const opf::object_node* n) { return leadsToOneSided(n, true); });
    else if (display.onlyDifferences)
        shown = any(showsDifference);
    if (display.sourceChanges && !any(display.sourceChanges.node)) shown = false;
    if (display.targetChanges && !any(display.targetChanges.node)) shown = false;
    return shown;
}

// The node's children, one group of rows per type at `depth`, their rows one deeper.
void appendTypeGroups(const opf::object_node* node, int depth, std::vector<CompareItem>& out,
                      const CompareDisplay& display) {
    std::vector<opf::object_node*> children;
    node->children(children);
    if (children.empty()) return;
    std::unordered_map<std::uint32_t, std::vector<const opf::object_node*>> byType;
    for (const opf::object_node* child : children) byType[child->type()].push_back(child);
    for (const std::uint32_t type : childTypeOrder(node->type(), children, display)) {
        const auto found = byType.find(type);
        if (found == byType.end() || !showsGroup(found->second, display)) continue;
        CompareItem group;
        group.kind = CompareItemKind::TypeGroup;
        group.depth = depth;
        group.type = type;
        group.sourceId = node->left() != nullptr ? node->left()->id() : 0;
        group.targetId = node->right() != nullptr ? node->right()->id() : 0;
        group.equal = std::none_of(found->second.begin(), found->second.end(), showsDifference);
        group.sourceText = group.targetText = typeGroupText(type, display);
        out.push_back(group);
        for (const opf::object_node* child : found->second) appendNode(child, depth + 1, out, display);
    }
}

}  // namespace

bool showsDifference(const opf::object_node* node) {
    return node != nullptr && (!node->has_both() || !node->is_same());
}

void collectPairChildren(const opf::object_node* node, int depth, std::vector<CompareItem>& out,
                         const CompareDisplay& display) {
    if (node == nullptr || !node->has_both()) return;
    const std::uint32_t sourceId = node->left()->id();
    const std::uint32_t targetId = node->right()->id();
    std::vector<opf::property_node*> properties;
    node->property_nodes(properties);
    for (const opf::property_node* p : properties) {
        if (display.onlyDifferences && p->is_same()) continue;
        if (display.sourceChanges && !display.sourceChanges.property(node, p)) continue;
        if (display.targetChanges && !display.targetChanges.property(node, p)) continue;
        CompareItem property;
        property.kind = CompareItemKind::Property;
        property.depth = depth + 1;
        property.sourceId = sourceId;
        property.targetId = targetId;
        property.propertyId = p->property_id();
        property.equal = p->is_same();
        const QString name =
            QString::fromStdString(opf::property_name(node->type(), p->property_id(), node->left()->model()));
        property.sourcePlaceholder = p->left_value() == nullptr;
        property.targetPlaceholder = p->right_value() == nullptr;
        property.sourceText =
            property.sourcePlaceholder ? kComparePlaceholder : name + " : " + QString::fromStdString(p->left_text());
        property.targetText =
            property.targetPlaceholder ? kComparePlaceholder : name + " : " + QString::fromStdString(p->right_text());
        out.push_back(property);
    }
    if (display.dependencies) appendDependencies(node, depth, out, display);
    appendTypeGroups(node, depth + 1, out, display);
}

void collectCompareItems(const opf::object_node* root, std::vector<CompareItem>& out, const CompareDisplay& display) {
    if (root != nullptr) appendTypeGroups(root, 0, out, display);
}

}  // namespace qm::wizards
