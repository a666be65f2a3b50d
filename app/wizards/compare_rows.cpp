#include "compare_rows.h"

#include "opf/compare.h"
#include "opf/compare_nodes.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace qm::wizards {
namespace {

void appendNode(const opf::object_node* node, int depth, std::vector<CompareItem>& out, const CompareDisplay& display);

// An object only one side holds, or a pair with such an object somewhere below.
bool leadsToOneSided(const opf::object_node* node, bool targetSide) {
    if (!showsDifference(node)) return false;
    if ((targetSide ? node->left() : node->right()) == nullptr) return false;
    if (!node->has_both()) return true;
    std::vector<opf::object_node*> children;
    node->children(children);
    for (const opf::object_node* child : children)
        if (leadsToOneSided(child, targetSide)) return true;
    return false;
}

bool hasOneSidedChild(const opf::object_node* node, bool targetSide) {
    std::vector<opf::object_node*> children;
    node->children(children);
    for (const opf::object_node* child : children)
        if (leadsToOneSided(child, targetSide)) return true;
    return false;
}

bool keptByChanges(const opf::object_node* node, const CompareDisplay& display) {
    if (display.targetChanges && !display.targetChanges.node(node)) return false;
    if (display.sourceChanges && !display.sourceChanges.node(node)) return false;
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
    if (node->right() != nullptr) display.engine->unmatched_references(node->right(), false, sourceInherits, sourceRefers);
    if (node->left() != nullptr) display.engine->unmatched_references(node->left(), true, targetInherits, targetRefers);
    if (sourceInherits.empty() && sourceRefers.empty() && targetInherits.empty() && targetRefers.empty()) return;
    CompareItem group;
    group.kind = CompareItemKind::DependencyGroup;
    group.depth = depth + 1;
    group.targetId = node->left() != nullptr ? node->left()->id() : 0;
    group.sourceId = node->right() != nullptr ? node->right()->id() : 0;
    group.equal = true;
    group.targetText = group.sourceText = "Unresolved Dependencies";
    out.push_back(group);
    auto entries = [&](const std::vector<opf::object*>& objects, const QString& lead, bool targetSide) {
        for (const opf::object* o : objects) {
            CompareItem entry = group;
            entry.kind = CompareItemKind::Dependency;
            entry.depth = depth + 2;
            entry.targetText.clear();
            entry.sourceText.clear();
            (targetSide ? entry.targetText : entry.sourceText) =
                lead + QString::fromStdString(opf::object_full_path_name(o));
            out.push_back(entry);
        }
    };
    entries(sourceInherits, "Inherit From: ", false);
    entries(targetInherits, "Inherit From: ", true);
    entries(sourceRefers, "Reference: ", false);
    entries(targetRefers, "Reference: ", true);
}

void appendNode(const opf::object_node* node, int depth, std::vector<CompareItem>& out, const CompareDisplay& display) {
    const opf::object* target = node->left();
    const opf::object* source = node->right();
    if (target == nullptr && source == nullptr) return;
    if (!keptByChanges(node, display)) return;
    if (node->has_both()) {
        if (display.targetOnlyObjects && !hasOneSidedChild(node, true)) return;
        if (display.sourceOnlyObjects && !hasOneSidedChild(node, false)) return;
        if (display.onlyDifferences && node->is_same()) return;
    } else if (display.onlyMatched || (target != nullptr ? display.sourceOnlyObjects : display.targetOnlyObjects)) {
        return;
    }
    CompareItem row;
    row.depth = depth;
    row.kind = node->has_both()    ? CompareItemKind::Pair
               : target != nullptr ? CompareItemKind::TargetOnly
                                   : CompareItemKind::SourceOnly;
    row.type = node->type();
    row.targetId = target != nullptr ? target->id() : 0;
    row.sourceId = source != nullptr ? source->id() : 0;
    row.equal = node->has_both() && node->is_same();
    row.targetText = target != nullptr ? QString::fromStdString(opf::object_name(target)) : QString();
    row.sourceText = source != nullptr ? QString::fromStdString(opf::object_name(source)) : QString();
    // An equal pair's rows below wait until the user opens it: a model of
    // thousands of tables is not laid out row by row to show it unchanged.
    if (row.equal && display.opened.count({row.targetId, row.sourceId}) == 0) {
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

}  // namespace

bool showsDifference(const opf::object_node* node) {
    return node != nullptr && (!node->has_both() || !node->is_same());
}

void collectPairChildren(const opf::object_node* node, int depth, std::vector<CompareItem>& out,
                         const CompareDisplay& display) {
    if (node == nullptr || !node->has_both()) return;
    const std::uint32_t targetId = node->left()->id();
    const std::uint32_t sourceId = node->right()->id();
    std::vector<opf::property_node*> properties;
    node->property_nodes(properties);
    for (const opf::property_node* p : properties) {
        if (display.onlyDifferences && p->is_same()) continue;
        if (display.targetChanges && !display.targetChanges.property(node, p)) continue;
        if (display.sourceChanges && !display.sourceChanges.property(node, p)) continue;
        CompareItem property;
        property.kind = CompareItemKind::Property;
        property.depth = depth + 1;
        property.targetId = targetId;
        property.sourceId = sourceId;
        property.propertyId = p->property_id();
        property.equal = p->is_same();
        const QString name =
            QString::fromStdString(opf::property_name(node->type(), p->property_id(), node->left()->model()));
        property.targetText = name + ": " + QString::fromStdString(p->left_text());
        property.sourceText = name + ": " + QString::fromStdString(p->right_text());
        out.push_back(property);
    }
    if (display.dependencies) appendDependencies(node, depth, out, display);
    std::vector<opf::object_node*> children;
    node->children(children);
    for (const opf::object_node* child : children) appendNode(child, depth + 1, out, display);
}

void collectCompareItems(const opf::object_node* root, std::vector<CompareItem>& out, const CompareDisplay& display) {
    if (root == nullptr) return;
    std::vector<opf::object_node*> children;
    root->children(children);
    for (const opf::object_node* child : children) appendNode(child, 0, out, display);
}

}  // namespace qm::wizards
