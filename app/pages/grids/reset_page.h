#pragma once
// The "Reset" page: every property of the selected objects (and of their
// storage and physical-attribute sub-objects) that holds a value set locally
// and could be taken back, in one grid sorted by name; a click on a row's
// reset button (or a double click on the row) returns the property to its
// inherited or default value on every object of the row, in one undoable
// transaction. Rows come and go with the model's messages.

#include <QIcon>
#include <QTableWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/prop_page.h"

namespace qm::pages::grids {

struct PropertyValuesGridRow {
    selection objects;  // the objects of the row's level on which the property may be reset
    QString name;       // the property's display name, the sort key
    std::uint32_t propertyId = 0;
};

class ResetPropertiesPP;

class PropertyValuesGridWnd : public QTableWidget {
    Q_OBJECT
public:
    enum Column { resetColumn = 0, propertyColumn = 1, valueColumn = 2 };

    explicit PropertyValuesGridWnd(ResetPropertiesPP& page, QWidget* parent);

    void setDatabaseKind(std::uint32_t kind) { databaseKind_ = kind; }
    void removeAllRows();
    // Merges the rows of the objects' resettable local values into the grid.
    void fillRows(const selection& objects);
    // The object's property changed: its row is made, updated or left.
    void updateRow(std::uint32_t propertyId, opf::object* object, const selection& level);
    // The object lost its value: it leaves the row; a row without objects goes.
    void removeObjectFromRow(std::uint32_t propertyId, opf::object* object);
    // Resets the row's property on the row's objects.
    void resetRow(int row);

    const PropertyValuesGridRow* rowData(int row) const;
    // The row showing the property, -1 for none.
    int rowOfProperty(std::uint32_t propertyId) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The text shown for the property over the objects; empty: no row.
    QString valueText(const selection& objects, std::uint32_t propertyId) const;
    QString propertyName(const opf::object* o, std::uint32_t propertyId) const;
    int sortedPosition(const QString& name) const;
    void setRow(int row, const QString& name, const QString& text, std::uint32_t propertyId,
                const selection& objects);
    void layoutColumns();

    ResetPropertiesPP& page_;
    QIcon resetIcon_;  // made once: a style's icon is decoded anew on every request
    std::uint32_t databaseKind_ = 0;
    std::vector<PropertyValuesGridRow> rows_;
};

class ResetPropertiesPP : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int gridControl = 1321;

    explicit ResetPropertiesPP(CnubixPropSheet* sheet);
    ~ResetPropertiesPP() override;

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    PropertyValuesGridWnd* grid() const { return grid_; }
    // The level the object belongs to: the edited objects, or the first list
    // of singleton-holder children (collected over a whole level) holding it.
    selection levelContaining(const opf::object* object) const;

protected:
    std::span<const widgets::FormControl> formTemplate() const override { return {}; }
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void observeHolderChildren(const selection& objects);
    void stopObserving(opf::object* object);
    void stopObservingAll();
    bool isObserved(const opf::object* object) const;

    PropertyValuesGridWnd* grid_ = nullptr;
    selection observed_;
    opf::model* observedModel_ = nullptr;
};

}  // namespace qm::pages::grids
