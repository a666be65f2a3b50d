#pragma once
// The rows of the two compare trees, in the order of the compare's result
// tree: below each compared pair its properties, the unresolved
// dependencies of its objects, then one group per child type holding the
// compared pairs and the objects only one side holds. Where one side lacks
// an object or a value its row reads "- - - -". Which of them show is the page's
// display choice: by default only what differs. Each row knows its partner
// on the other side through its object ids, never a raw pointer, so that a
// row outlives an edit of either model.

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace opf {
class compare;
class meta_model;
class object_node;
class property_node;
}  // namespace opf

namespace qm::wizards {

enum class CompareItemKind { Pair, SourceOnly, TargetOnly, Property, DependencyGroup, Dependency, TypeGroup };

// What a side shows where it lacks the other side's object or value.
inline constexpr const char* kComparePlaceholder = "- - - -";

struct CompareItem {
    CompareItemKind kind = CompareItemKind::Pair;
    int depth = 0;  // 0: a child of the compared roots
    // The object on the source (left) side, 0 when none; a type group's and a
    // property's: the object of the pair they stand under.
    std::uint32_t sourceId = 0;
    std::uint32_t targetId = 0;    // the object on the target (right) side, 0 when none
    std::uint32_t propertyId = 0;  // a property row's property
    std::uint32_t type = 0;        // an object row's meta type; a type group's child type
    bool equal = false;            // the row shows no difference
    // The side shows the placeholder: it lacks the object or the value.
    bool sourcePlaceholder = false;
    bool targetPlaceholder = false;
    // A pair whose rows below are made only once the user opens it.
    bool childrenPending = false;
    QString sourceText;
    QString targetText;
};

// Whether a node changed on one side since the previous version of that
// side's model, and whether a property of it did.
struct SideChanges {
    std::function<bool(const opf::object_node*)> node;
    std::function<bool(const opf::object_node*, const opf::property_node*)> property;
    explicit operator bool() const { return static_cast<bool>(node); }
};

// What the trees show ("Display").
struct CompareDisplay {
    bool onlyDifferences = true;
    bool targetOnlyObjects = false;  // only what leads to objects the target alone holds
    bool sourceOnlyObjects = false;  // only what leads to objects the source alone holds
    bool onlyMatched = false;        // no object only one side holds
    bool dependencies = false;       // the unresolved dependencies under each object
    SideChanges sourceChanges;       // set: "Only Source Changes"
    SideChanges targetChanges;       // set: "Only Target Changes"
    // The engine asked for the unresolved dependencies.
    opf::compare* engine = nullptr;
    // Where the type groups take their order and names: the meta model of
    // the sheet's model (null: the application's) and its database type.
    const opf::meta_model* meta = nullptr;
    std::uint32_t databaseType = 0;
    // Found once per fill: the order of each type's child types, and their groups' texts.
    mutable std::map<std::uint32_t, std::vector<std::uint32_t>> childTypeOrders;
    mutable std::map<std::uint32_t, QString> typeTexts;
    // The equal pairs (source id, target id) whose rows below are made.
    std::set<std::pair<std::uint32_t, std::uint32_t>> opened;
};

// The rows under the node (the compared models' roots), depth first, as the
// display shows them: the type groups of its children first.
void collectCompareItems(const opf::object_node* root, std::vector<CompareItem>& out,
                         const CompareDisplay& display = {});
// The rows below one pair, one level deeper than `depth`.
void collectPairChildren(const opf::object_node* pair, int depth, std::vector<CompareItem>& out,
                         const CompareDisplay& display);

// Whether a node stands for a difference.
bool showsDifference(const opf::object_node* node);

}  // namespace qm::wizards
