#include "name_definition_grid.h"

#include <algorithm>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages::grids {
namespace {
constexpr std::uint32_t definition = 2;
}

CNameAndDefinitionChildrenGrid::CNameAndDefinitionChildrenGrid(QWidget* parent)
    : CChildrenGrid(nbx::meta_type::valid_value, parent) {}

void CNameAndDefinitionChildrenGrid::setUpColumns() {
    setColumnCount(3);
    setHorizontalHeaderLabels({"Name", "Definition", QString()});
}

void CNameAndDefinitionChildrenGrid::layoutColumns() {
    CChildrenGrid::layoutColumns();
    const int half = std::max(40, freeWidth() / 2);
    setColumnWidth(nameColumn(), half);
    setColumnWidth(definitionColumn(), half);
}

void CNameAndDefinitionChildrenGrid::writeCells(int row, opf::object* child) {
    CChildrenGrid::writeCells(row, child);
    QTableWidgetItem* text = cell(row, definitionColumn());
    text->setText(QString::fromStdString(nbx::NBXObject::stringProp(child, definition)));
    text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    text->setBackground(Qt::white);
}

void CNameAndDefinitionChildrenGrid::cellCommitted(int row, int column) {
    opf::object* child = rowObject(row);
    if (column != definitionColumn() || child == nullptr) {
        CChildrenGrid::cellCommitted(row, column);
        return;
    }
    const std::string text = item(row, column)->text().toStdString();
    if (text == nbx::NBXObject::stringProp(child, definition)) return;
    opf::transaction_object transaction(child->model(), "Definition Change");
    if (child->set_property(definition, opf::string_property(text)) && transaction.commit())
        emit editingChanged(false);
    else
        rewriteRow(child);
}

}  // namespace qm::pages::grids
