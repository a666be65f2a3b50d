#pragma once
// The object-view controls of Oracle's view page: how an object view is
// identified, WITH OBJECT IDENTIFIER (DEFAULT, or the view columns the user
// lists and orders) or UNDER a superview of the supertype, and the lists
// and buttons that edit the identifying attributes. The view page owns it,
// builds its rows into the page's form and hands it every refresh, enable
// pass and change of the attributes; edits go to the page's first view.

#include <QObject>
#include <cstdint>
#include <array>
#include <vector>

#include "widgets/dialog_form.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace opf {
class object;
}

namespace qm::pages {

class CnubixPropPage;

namespace object_view {
inline constexpr int group = 1287;
inline constexpr int withOid = 1280;
inline constexpr int under = 1281;
inline constexpr int defaultOid = 1282;
inline constexpr int attributesChoice = 1283;
inline constexpr int available = 1492;
inline constexpr int attributes = 1493;
inline constexpr int add = 1494;
inline constexpr int remove = 1495;
inline constexpr int up = 1496;
inline constexpr int down = 1497;
inline constexpr int superviewLabel = 1498;
inline constexpr int superview = 1262;

inline constexpr std::uint32_t withOidProperty = 593;
inline constexpr std::uint32_t oidAttributes = 594;
inline constexpr std::uint32_t supertype = 595;

// The rows the page's Oracle form ends with.
inline constexpr auto rows = std::to_array<widgets::FormControl>({
    {group, widgets::FormKind::group, "", widgets::DialogForm::outside, 20},
    {withOid, widgets::FormKind::radio, "WITH OBJECT IDENTIFIER", group, 0},
    {defaultOid, widgets::FormKind::radio, "DEFAULT", group, 1},
    {attributesChoice, widgets::FormKind::radio, "Attribute(s):", group, 1},
    // The lists side by side, their buttons below them (the page is narrow).
    {available, widgets::FormKind::list, "Available Atts", group, 2},
    {attributes, widgets::FormKind::list, "Attributes", group, 2},
    {add, widgets::FormKind::button, "&Add", group, 3},
    {remove, widgets::FormKind::button, "&Remove", group, 3},
    {up, widgets::FormKind::button, "&Up", group, 4},
    {down, widgets::FormKind::button, "&Down", group, 4},
    {under, widgets::FormKind::radio, "UNDER", group, 5},
    {superviewLabel, widgets::FormKind::link, "&Superview:", group, 6},
    {superview, widgets::FormKind::combo, "", group, 6},
});

}  // namespace object_view

class ObjectViewControls : public QObject {
    Q_OBJECT
public:
    explicit ObjectViewControls(CnubixPropPage& page);

    void bind();
    // Shows the controls that the property (0: all) changes.
    void refresh(std::uint32_t propertyId);
    void enable();
    // The OID attributes or the view's columns changed: both lists follow.
    void fillLists();

    // The view columns each list shows, in order.
    std::vector<opf::object*> availableColumns() const { return available_; }
    std::vector<opf::object*> chosenColumns() const { return chosen_; }

private:
    opf::object* view() const;
    bool objectView() const;
    bool withOid() const;
    bool hasAttributes() const;
    QTreeWidget* list(int id) const;
    // The column of the list's selected row, null for none.
    opf::object* selectedColumn(int listId) const;
    void selectColumn(int listId, const opf::object* column);

    void applyWithOid(bool with);
    void applyDefault();
    void applyAttributesChoice();
    void addSelected();
    void removeSelected();
    void moveSelected(int step);

    CnubixPropPage& page_;
    std::vector<opf::object*> available_;
    std::vector<opf::object*> chosen_;
};

}  // namespace qm::pages
