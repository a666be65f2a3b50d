#pragma once
// The base of the two-grid pages of a SELECT: on the left what may be
// added (a grid filled by the page), on the right the select's own list of
// children of one type (FROM items, or select-list columns) with an alias
// column; Add, Remove, Up and Down buttons; a double click adds or
// removes; an alias typed in its cell is applied; only one grid holds a
// selection; a go-to cell has the application select the row's object.
// The list's objects are observed besides the select, and the list is
// filled again after a change made elsewhere (a rule, an undo) once that
// change is over, never inside its message.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/prop_page.h"
#include "views/observed_objects.h"

namespace qm::pages {

class SelectPageGrid;

class CnubixSelectListPP : public CnubixPropPage {
    Q_OBJECT
public:
    // The ids of the grids and buttons, and the type of the list's objects.
    struct Ids {
        int available;
        int list;
        int add;
        int remove;
        int up;
        int down;
        std::uint32_t listType;
    };
    CnubixSelectListPP(CnubixPropSheet* sheet, int templateId, const QString& caption, const Ids& ids);
    ~CnubixSelectListPP() override;

    QWidget* control(int id) const override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    void clearObjects() override;

    SelectPageGrid* availableGrid() const { return available_; }
    SelectPageGrid* listGrid() const { return list_; }

    // The buttons' actions, on the rows the user selected.
    virtual void addChosen() = 0;
    virtual void removeChosen() = 0;
    // Moves the one chosen row's object up (-1) or down (+1) in one
    // transaction of the name.
    void moveChosen(int step, const std::string& upName, const std::string& downName);

protected:
    static constexpr int aliasColumn = 2;

    // Makes the grids in place of the form's and connects the buttons.
    void bindGrids(const QStringList& availableHeaders, const QStringList& listHeaders);
    opf::object* select() const { return firstObject(); }
    // The select's children of the list's type, in child order, that the list shows.
    virtual std::vector<opf::object*> listObjects() const;
    // What the list's row of an object shows: the icon, the text, the cells after it.
    struct ListRow {
        QString icon;
        QString text;
        std::vector<QString> more;
    };
    virtual ListRow listRow(const opf::object* o) const = 0;
    virtual void applyAlias(opf::object* o, const QString& text) = 0;
    // Whether a change of the property of a listed object changes its row.
    virtual bool listShowsProperty(std::uint32_t propertyId) const = 0;
    virtual void move(int step) = 0;
    void fillList();
    void scheduleFill();
    // Writes the object's row again in place (an alias or a text changed).
    void updateListRow(const opf::object* o);
    // The list's objects of the chosen rows, in row order.
    std::vector<opf::object*> chosenListObjects() const;
    // The rows of the objects (by id) selected in the grid, after the list
    // was filled again.
    void selectObjects(SelectPageGrid* grid, const std::vector<std::uint32_t>& ids);
    // Deletes the chosen rows' objects in one transaction of the name; the
    // objects `sourceOf` names for them (the table read, the column named)
    // are then selected in the available grid, ready to be added again.
    void removeChosenObjects(const std::string& name,
                             const std::function<const opf::object*(const opf::object*)>& sourceOf);
    // Up, Down and Remove by the list's chosen rows; Add by the available grid's.
    void enableListButtons(bool addAllowed, bool removeAllowed);

private:
    Ids ids_;
    SelectPageGrid* available_ = nullptr;
    SelectPageGrid* list_ = nullptr;
    bool fillPending_ = false;
    ObservedObjects observedList_{*this};
};

}  // namespace qm::pages
