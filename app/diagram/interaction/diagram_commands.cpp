#include "diagram_commands.h"

#include <QRectF>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "core/property_values.h"
#include "core/symbol.h"
#include "display_tree.h"
#include "nbx/column_keys.h"
#include "nbx/diagram_edits.h"
#include "nbx/display_definition.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "on_diagram_rows.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "row_hits.h"
#include "rows_area.h"

namespace qm::diagram::interaction {
namespace {

using nbx::diagrams::NBXDiagramEdits;
using nbx::diagrams::NBXDisplayDefinition;

void refuse(Refusal* refusal, const QString& message) {
    if (refusal != nullptr) refusal->message = message;
}

QString nameOf(const opf::object* o) { return QString::fromStdString(opf::object_name(o)); }

}  // namespace

bool moveBoxes(CnubixModel& canvas, const std::vector<std::pair<CnubixComponentRectBase*, QPointF>>& places,
               Refusal* refusal) {
    opf::model* m = canvas.diagram() != nullptr ? canvas.diagram()->model() : nullptr;
    if (m == nullptr || places.empty()) return false;
    opf::transaction_object transaction(m, "Move Graphics");
    bool moved = false;
    for (const auto& [box, place] : places) {
        const QPoint at = place.toPoint();
        const auto now = pointProperty(box->drawable(), drawable_prop::top_left_point);
        if (now && now->x == at.x() && now->y == at.y()) continue;
        if (!box->writePosition(at.x(), at.y())) {
            refuse(refusal, QStringLiteral("The symbol could not be moved there; nothing was moved."));
            return false;
        }
        moved = true;
    }
    return moved && transaction.commit();
}

opf::object* drawRelation(opf::object* parent, opf::object* child, std::int16_t kind, Refusal* refusal) {
    if (!NBXDiagramEdits::canRelate(parent, child)) {
        refuse(refusal, QStringLiteral("A relation is drawn from one table to another."));
        return nullptr;
    }
    opf::transaction_object transaction(parent->model(), "Create Relation");
    opf::object* relation = NBXDiagramEdits::createRelation(parent, child, kind);
    if (relation != nullptr && transaction.commit()) return relation;
    refuse(refusal, QStringLiteral("No relation from \"%1\" to \"%2\" could be made.").arg(nameOf(parent), nameOf(child)));
    return nullptr;
}

namespace {

// The symbol's object of the type, new, with its figure at the point.
opf::object* placeSymbol(opf::object* diagram, std::uint32_t type, QPointF topLeft, const char* transactionName) {
    opf::model* m = diagram != nullptr ? diagram->model() : nullptr;
    if (m == nullptr) return nullptr;
    opf::transaction_object transaction(m, transactionName);
    opf::object* o = opf::framework::instance().create_object(type, m->as_object());
    // A view reads through its select, made with it when the model does not.
    if (o != nullptr && type == nbx::meta_type::view && o->child_at(nbx::meta_type::select, 0) == nullptr &&
        opf::framework::instance().create_object(nbx::meta_type::select, o) == nullptr)
        return nullptr;
    opf::object* figure = o != nullptr ? NBXDisplayDefinition::addObjectDrawable(diagram, o) : nullptr;
    const QPoint at = topLeft.toPoint();
    if (figure != nullptr &&
        figure->set_property(drawable_prop::top_left_point, nbx::point_property(nbx::OPFPoint{at.x(), at.y()})) &&
        transaction.commit())
        return o;
    return nullptr;
}

}  // namespace

opf::object* placeTable(opf::object* diagram, QPointF topLeft, Refusal* refusal) {
    if (opf::object* table = placeSymbol(diagram, nbx::meta_type::table, topLeft, "Create Table")) return table;
    refuse(refusal, QStringLiteral("No table could be placed on the diagram."));
    return nullptr;
}

opf::object* placeView(opf::object* diagram, QPointF topLeft, Refusal* refusal) {
    if (opf::object* view = placeSymbol(diagram, nbx::meta_type::view, topLeft, "Create View")) return view;
    refuse(refusal, QStringLiteral("No view could be placed on the diagram."));
    return nullptr;
}

opf::object* drawSelectFrom(opf::object* parent, opf::object* child, Refusal* refusal) {
    constexpr std::uint32_t kParentTable = 57;
    const bool readable = parent != nullptr && (parent->type() == nbx::meta_type::table ||
                                                parent->type() == nbx::meta_type::view);
    if (!readable || child == nullptr || child->type() != nbx::meta_type::view || parent->model() == nullptr ||
        parent->model() != child->model()) {
        refuse(refusal, QStringLiteral("A select-from relation is drawn from a table or a view to a view."));
        return nullptr;
    }
    opf::transaction_object transaction(child->model(), "Create Relation");
    opf::object* select = child->child_at(nbx::meta_type::select, 0);
    if (select == nullptr) select = opf::framework::instance().create_object(nbx::meta_type::select, child);
    opf::object* from =
        select != nullptr ? opf::framework::instance().create_object(nbx::meta_type::select_from, select) : nullptr;
    if (from != nullptr && from->set_property(kParentTable, opf::reference_property(parent)) && transaction.commit())
        return from;
    refuse(refusal, QStringLiteral("\"%1\" cannot read from \"%2\".").arg(nameOf(child), nameOf(parent)));
    return nullptr;
}

opf::object* drawSubtypeRelation(opf::object* diagram, opf::object* supertype, opf::object* subtype,
                                 Refusal* refusal) {
    if (!NBXDiagramEdits::canRelate(supertype, subtype) || supertype == subtype) {
        refuse(refusal, QStringLiteral("A supertype/subtype relation is drawn from one table to another."));
        return nullptr;
    }
    opf::transaction_object transaction(supertype->model(), "Create Relation");
    opf::object* relation = NBXDiagramEdits::addSubtypeRelation(diagram, supertype, subtype);
    if (relation != nullptr && transaction.commit()) return relation;
    refuse(refusal,
           QStringLiteral("\"%1\" cannot become a subtype of \"%2\".").arg(nameOf(subtype), nameOf(supertype)));
    return nullptr;
}

bool inKeyOrder(const CnubixObjectComp& box, const rows::COnDiagramObject* row) {
    if (box.shownObject() == nullptr || box.shownObject()->type() != nbx::meta_type::table) return false;
    const auto* category = row != nullptr ? dynamic_cast<const rows::CClientDisplayColumnCategory*>(row->category())
                                          : nullptr;
    if (category == nullptr) {
        // The name row: the box's first column category decides.
        rows::RowsArea* area = rowsOf(box);
        if (area == nullptr || area->root() == nullptr) return false;
        for (const auto& child : area->root()->children())
            if ((category = dynamic_cast<const rows::CClientDisplayColumnCategory*>(child.get())) != nullptr) break;
        if (category == nullptr) return false;
    }
    return category->columnOrder == 0 || category->columnsFilter == 1;
}

opf::object* addRowNextTo(CnubixObjectComp& box, const rows::COnDiagramObject* row, bool before, Refusal* refusal) {
    opf::object* table = box.shownObject();
    if (table == nullptr || table->model() == nullptr || table->type() != nbx::meta_type::table) return nullptr;
    const opf::object* reference = row != nullptr && !isNameRow(row) ? row->modelObject() : nullptr;
    if (reference != nullptr && reference->type() != nbx::meta_type::column) reference = nullptr;
    const bool logical = inKeyOrder(box, row);
    // Next to the header: before the first column, at the top.
    const bool atTop = reference == nullptr;
    const bool joinKey = logical && reference != nullptr && nbx::NBXColumnKeys::isPK(reference);
    const std::string typeName = nbx::NBXModel::metaNameObj(table->model(), nbx::meta_type::column, 0);
    opf::transaction_object transaction(table->model(), "Create New " + typeName);
    if (atTop) {
        std::vector<rows::COnDiagramObject*> shown = editableRows(box);
        if (shown.size() > 1 && shown[1]->modelObject() != nullptr &&
            shown[1]->modelObject()->type() == nbx::meta_type::column) {
            reference = shown[1]->modelObject();
            before = true;
        }
    }
    opf::object* column = NBXDiagramEdits::addColumnNextTo(table, reference, before, logical, joinKey);
    if (column != nullptr && transaction.commit()) return column;
    refuse(refusal, QStringLiteral("No %1 could be added to \"%2\".")
                        .arg(QString::fromStdString(typeName).toLower(), nameOf(table)));
    return nullptr;
}

bool moveRow(CnubixObjectComp& box, const rows::COnDiagramObject& row, bool up) {
    opf::object* o = row.modelObject();
    if (o == nullptr || isNameRow(&row) || o->owner() != box.shownObject()) return false;
    const bool logical = inKeyOrder(box, &row);
    return up ? nbx::NBXObject::moveObjectUp(o, logical) : nbx::NBXObject::moveObjectDown(o, logical);
}

}  // namespace qm::diagram::interaction
