#include "images/type_images.h"

#include <unordered_map>
#include <vector>

#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/partitioning.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"

namespace qm::shell {
namespace {

// How an object or the notation refines a row's answer.
enum class TypeImageRefinement {
    none,
    viewObject,   // a view or materialized view object draws `otherImage`
    notation,     // any notation but IDEF1X draws `otherImage`
    builtinType,  // a built-in type object draws `otherImage`
};

struct TypeImageRow {
    int image;
    std::vector<std::uint32_t> types;
    TypeImageRefinement refinement = TypeImageRefinement::none;
    int otherImage = 0;
};

using TIR = TypeImageRefinement;

// Image index in the picture strip for each meta type the strip draws.
const std::vector<TypeImageRow>& typeImageRows() {
    static const std::vector<TypeImageRow> rows{
        {2, {238}},
        {3, {236}},
        {4, {6, 245, 302}, TIR::viewObject, 29},
        {5, {7}},
        {7, {19}},
        {8, {9}},
        {9, {11}},
        {10, {237}},
        {12, {12, 76}, TIR::notation, 44},
        {13, {268}},
        {14, {273}},
        {15, {17, 18}},
        {17, {1}},
        {18, {5}},
        {19, {97}, TIR::viewObject, 29},
        {22, {320}},
        {23, {183}},
        {24, {15}},
        {26, {4}},
        {27, {265}},
        {28, {264}},
        {29, {14, 222, 246}},
        {30, {335}},
        {33, {42, 63}},
        {34, {43, 77}, TIR::notation, 45},
        {35, {41}},
        {36, {55}, TIR::builtinType, 65},
        {37, {67}},
        {38, {68}},
        {41, {65}},
        {46, {193}},
        {47, {10}},
        {48, {333}},
        {50, {46}},
        {51, {47, 300}},
        {53, {75}},
        {54, {119}},
        {56, {13}},
        {57, {8, 249, 341}},
        {58, {36, 232}},
        {59, {54}},
        // The database types that have a picture of their own; the others fall to the default.
        {60, {35,  53,  61,  62,  166, 167, 168, 169, 170, 196, 197, 216, 217, 250, 253, 254, 275,
              276, 305, 306, 342, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 360, 361}},
        {61, {48, 187}},
        {62, {44}},
        {63, {38}},
        {66, {37, 192}},
        {67, {39}},
        {68, {60, 182}},
        {69, {123}},
        {70, {51}},
        {73, {78, 98}},
        {74, {79}},
        {75, {117}},
        {76, {122}},
        {77, {26}},
        {78, {108}},
        {79, {96}},
        {80, {99}, TIR::notation, 81},
        {82, {115}},
        {83, {124}},
        {85, {57}},
        {86, {49999}},
        {90, {106}},
        {96, {49}},
        {98, {181, 233}},
        {99, {186}},
        {100, {188}},
        {101, {189}},
        {102, {190}},
        {103, {191}},
        {104, {194}},
        {105, {73}},
        {109, {204}},
        {115, {25}},
        {116, {64}},
        {117, {206}},
        {123, {207}},
        {124, {171}},
        {125, {0}},
    };
    return rows;
}

// The row of each type, made once.
const TypeImageRow* typeImageRowOf(std::uint32_t metaType) {
    static const std::unordered_map<std::uint32_t, const TypeImageRow*> byType = [] {
        std::unordered_map<std::uint32_t, const TypeImageRow*> index;
        for (const TypeImageRow& row : typeImageRows())
            for (std::uint32_t type : row.types) index.emplace(type, &row);
        return index;
    }();
    const auto found = byType.find(metaType);
    return found != byType.end() ? found->second : nullptr;
}

// View, Materialized View, Common Table Expression and Internal View.
bool isViewOrMViewObject(const opf::object* object) {
    if (object == nullptr) return false;
    const std::uint32_t type = object->type();
    return type == 14 || type == 75 || type == 222 || type == 246;
}

constexpr std::uint32_t kGraphicsType = 23;
constexpr std::uint32_t kGraphicsTemplateType = 125;

// The graphics templates (the bases of the drawables' looks) and the
// drawables, told by their place in the meta model: a concrete type derived
// from Graphics Template is a template, or a drawable when it also derives
// from Graphics; the abstract types in between are neither.
bool isDrawableDomainType(std::uint32_t metaType, bool templatesOnly) {
    if (metaType == kGraphicsTemplateType) return true;
    if (metaType == kGraphicsType) return !templatesOnly;
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(metaType);
    if (meta == nullptr || meta->is_abstract()) return false;
    const bool drawable = meta->inherits_from(kGraphicsType, true);
    if (drawable) return !templatesOnly;
    return meta->inherits_from(kGraphicsTemplateType, true);
}

}  // namespace

int GetTypeImageIndex(std::uint32_t metaType, int defaultIndex, const opf::object* object, int notation) {
    defaultIndex &= 0xFF;
    int answer = defaultIndex;
    if (const TypeImageRow* row = typeImageRowOf(metaType)) {
        answer = row->image;
        switch (row->refinement) {
        case TypeImageRefinement::none: break;
        case TypeImageRefinement::viewObject:
            if (isViewOrMViewObject(object)) answer = row->otherImage;
            break;
        case TypeImageRefinement::notation:
            if (notation != 0) answer = row->otherImage;
            break;
        case TypeImageRefinement::builtinType:
            if (object != nullptr && nbx::NBXObject::builtin(object)) answer = row->otherImage;
            break;
        }
    }
    if (answer == defaultIndex && isDrawableDomainType(metaType, false))
        answer = isDrawableDomainType(metaType, true) ? 84 : 6;
    return answer;
}

int GetTypeBitmapId(std::uint32_t metaType, int notation) {
    switch (metaType) {
    case 6:
    case 97:
    case 302: return 198;
    case 7: return 202;
    case 11:
    case 96: return 206;
    case 12:
    case 43:
    case 99:
    case 115: return notation == 0 ? 207 : 220;
    case 14:
    case 75:
    case 98:
    case 117:
    case 222:
    case 246: return 199;
    case 41: return 548;
    case 42: return 200;
    case 63:
    case 78:
    case 79:
    case 119: return 201;
    case 65: return 171;
    default: return 227;
    }
}

QString BitmapCellText(int bitmapId) { return QString("#BMP(%1)").arg(bitmapId); }

const char* GetTypeImageFileName(std::uint32_t metaType) {
    switch (metaType) {
    case 6: return "TABLE.GIF";
    case 7: return "COLUMN.GIF";
    case 11: return "INDEX.GIF";
    case 12: return "RELATION.GIF";
    case 14: return "VIEW.GIF";
    case 43: return "SELECT_FROM.GIF";
    case 63: return "VIEW_COLUMN.GIF";
    case 75: return "MVIEW.GIF";
    case 119: return "MVIEW_COLUMN.GIF";
    default: return nullptr;
    }
}

int GetCreateChildCommandId(std::uint32_t metaType) {
    switch (metaType) {
    case 7: return 115;   // Create Column
    case 11: return 116;  // Create Index
    case 12: return 117;  // Create Relation
    case 41: return 118;  // Create Select
    case 65: return 119;  // Create Key
    default: return 0;
    }
}

bool IsConstraintTypeSupported(const opf::object* object) {
    if (object == nullptr) return true;
    constexpr std::uint32_t kDefaultType = 206;
    constexpr std::uint32_t kNotNullConstraintType = 300;
    switch (object->type()) {
    case kDefaultType: return nbx::NBXDatabase::supportsDefaultConstraints(nbx::NBXObject::databaseType(object));
    case kNotNullConstraintType:
        return nbx::NBXDatabase::supportsNotNullConstraints(nbx::NBXObject::databaseType(object));
    default: return true;
    }
}

bool ObjectsByDisplayedAndType::leaveOut(const opf::object* object) const {
    return object == nullptr || object->type() != metaType_ || !nbx::NBXObject::displayed(object) ||
           !IsConstraintTypeSupported(object);
}

namespace {

namespace mt = nbx::meta_type;

// A DB2 for z/OS tablespace's "Number of Partitions" (a short).
constexpr std::uint32_t kTablespacePartitionCount = 1009;
constexpr std::int16_t kHashPartitioning = 3;
// User-defined type kinds whose objects own table columns (a table type) or other children.
constexpr std::int32_t kTableTypeKind = 4;
constexpr std::int32_t kObjectTypeKind = 2;

bool hasChildOtherThan(const opf::object* owner, std::uint32_t type, const opf::object* excluded) {
    const std::size_t count = owner->num_children_of_type(type);
    if (count == 0) return false;
    if (excluded == nullptr || count > 1) return true;
    return owner->child_at(type, 0) != excluded;
}

// Partitions stand under an object that is partitioned, unless its hash
// partitions are given only by their number.
bool showsPartitions(const opf::object* owner) {
    const std::int16_t kind = nbx::NBXPartitioning::partitionType(owner);
    return kind != 0 && !(kind == kHashPartitioning && nbx::NBXPartitioning::hashPartitionsByQuantity(owner));
}

}  // namespace

bool IsShownUnderOwner(const opf::object* owner, std::uint32_t childType, const opf::object* excluded) {
    if (owner == nullptr) return true;
    switch (owner->type()) {
    case mt::table:
    case mt::materialized_view:
        if (childType == mt::partition) return showsPartitions(owner);
        if (childType == mt::lob_storage || childType == mt::ref_relation)
            return owner->num_children_of_type(childType) != 0;
        return true;
    case mt::column:
    case mt::view_column:
    case mt::mview_column:
        switch (childType) {
        case mt::table:
        case mt::column:
        case mt::view:
        case mt::view_column:
        case mt::lob_storage:
        case mt::materialized_view:
        case mt::mview_column: return hasChildOtherThan(owner, childType, excluded);
        default: return true;
        }
    case mt::index:
    case mt::materialized_view_log: return childType != mt::partition || showsPartitions(owner);
    case mt::view: return childType != mt::ref_relation || owner->num_children_of_type(childType) != 0;
    case mt::column_template:
        if (childType == mt::table || childType == mt::column_template || childType == mt::lob_storage)
            return hasChildOtherThan(owner, childType, excluded);
        return true;
    case mt::tablespace:
        return childType != mt::partition || !nbx::NBXObject::isDB2zOS(owner) ||
               nbx::NBXObject::shortProp(owner, kTablespacePartitionCount, 0) > 0;
    case mt::partition:
        if (childType == mt::subpartition) {
            const opf::object* partitioned = owner->owner();
            return partitioned != nullptr && nbx::NBXPartitioning::canBeSubPartitioned(partitioned) &&
                   nbx::NBXPartitioning::subpartitionType(partitioned) != 0;
        }
        if (childType == mt::lob_storage) return hasChildOtherThan(owner, childType, excluded);
        return true;
    case mt::type: {
        const std::int32_t kind = nbx::NBXPartitioning::userTypeKind(owner);
        return childType == mt::table_template || childType == mt::type_table ? kind == kTableTypeKind
                                                                                : kind == kObjectTypeKind;
    }
    default: return true;
    }
}

}  // namespace qm::shell
