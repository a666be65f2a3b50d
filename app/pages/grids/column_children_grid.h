#pragma once
// The children grid of a table's, view's or materialized view's columns and
// of the model's column templates: besides the name, per column, the
// template it inherits from (picked from a list), its datatype as typed text
// ("VARCHAR(40)", or picked from the types), NOT NULL and membership in the
// primary key as check boxes. Each edit is one named undoable change; the
// PK and NN cells follow the table's keys wherever they change.

#include <QStringList>

#include "children_grid.h"

namespace qm::pages::grids {

class CColumnChildrenGrid : public CChildrenGrid {
    Q_OBJECT
public:
    CColumnChildrenGrid(std::uint32_t childType, QWidget* parent);
    ~CColumnChildrenGrid() override;

    int templateColumn() const { return 1; }
    int datatypeColumn() const { return 2; }
    // -1 for column templates, which have neither.
    int notNullColumn() const { return hasKeyColumns() ? 3 : -1; }
    int pkColumn() const { return hasKeyColumns() ? 4 : -1; }

    // The choices of the Template and Datatype cells of the row: a column
    // that exists through another object, or whose type is an internal or
    // object type, gets its own datatypes, the others share the table's.
    QStringList templateChoices() const;
    QStringList typeChoices(int row) const;

    // By the Model Explorer's column sort: alphabetical, generation (child)
    // order, as the active diagram shows columns, or key columns first.
    RowOrder rowOrder() const override;

    // Applies a typed datatype; true when applied or already so.
    bool changeType(opf::object* column, const std::string& text);
    // Puts the column into its table's primary key or takes it out; true
    // when the column ends up as asked.
    bool setPrimaryKey(opf::object* column, bool on);

protected:
    void setUpColumns() override;
    void fill() override;
    void writeCells(int row, opf::object* child) override;
    bool acceptsChild(const opf::object* child) const override { return child != nullptr; }
    bool isLogicalOrder() const override;
    // A column the model gives no datatype (a view's column has no template
    // to take one from) gets the model's default datatype.
    bool completeCreated(opf::object* made) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    void cellCommitted(int row, int column) override;
    void notifyMore(const opf::message& msg) override;
    void detachAll() override;
    void layoutColumns() override;

private:
    bool hasKeyColumns() const;
    // The model's own default column template: it inherits from nothing.
    bool isDefaultTemplate(const opf::object* child) const;
    void observeKeys();
    void rewriteAllRows();
    void pickTemplate(opf::object* column, const QString& name);
    void setNotNull(opf::object* column, bool on);

    QStringList typeChoices_;
    std::vector<opf::object*> keys_;
};

}  // namespace qm::pages::grids
