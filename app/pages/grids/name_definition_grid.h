#pragma once
// The children grid of valid values: beside the name, each value's
// Definition in a cell of its own, stored as one named change; the rows in
// the order the values were given.

#include "children_grid.h"

namespace qm::pages::grids {

class CNameAndDefinitionChildrenGrid : public CChildrenGrid {
    Q_OBJECT
public:
    explicit CNameAndDefinitionChildrenGrid(QWidget* parent);

    int definitionColumn() const { return 1; }
    // Valid values keep the order they were given in.
    RowOrder rowOrder() const override { return RowOrder::childOrder; }

protected:
    void setUpColumns() override;
    void writeCells(int row, opf::object* child) override;
    bool showsProperty(std::uint32_t propertyId) const override { return propertyId == 1 || propertyId == 2; }
    void cellCommitted(int row, int column) override;
    void layoutColumns() override;
};

}  // namespace qm::pages::grids
