#pragma once
// The page of a user-defined property definition: its name, the object
// types it is added to (a grid of check boxes), how its values are entered
// (a free text of one or several lines, or a choice from a list of values
// kept with the definition), its default value, and for SQL Server models
// whether it is generated. Every change is one named transaction on the
// definition's model, committed only when the model took all of it.

#include <QString>
#include <cstdint>
#include <vector>

#include "framework/prop_page.h"

class QTreeWidget;
class QTreeWidgetItem;
class QTableWidget;
class QTableWidgetItem;

namespace qm::pages::grids {

namespace udp {
inline constexpr std::uint32_t type = 49999;
inline constexpr std::uint32_t multiline = 49995;
inline constexpr std::uint32_t choices = 49997;
inline constexpr std::uint32_t objectTypes = 49998;
inline constexpr std::uint32_t defaultValue = 49999;
inline constexpr std::uint32_t generate = 76;

inline constexpr int nameEdit = 1006;
inline constexpr int typesGrid = 1227;
inline constexpr int showOnlySelected = 1603;
inline constexpr int editControl = 1204;
inline constexpr int choicesList = 1205;
inline constexpr int multilineBox = 1031;
inline constexpr int defaultGroup = 1229;
inline constexpr int defaultEdit = 1010;
inline constexpr int defaultText = 1030;
inline constexpr int valueList = 1228;
inline constexpr int defaultChoiceLabel = 1511;
inline constexpr int defaultChoice = 1471;
inline constexpr int generateBox = 1573;
// The value list's buttons.
inline constexpr int newValue = 1232;
inline constexpr int deleteValue = 1233;
inline constexpr int valueUp = 1234;
inline constexpr int valueDown = 1235;
}  // namespace udp

class UDPScratchPP : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 221;

    explicit UDPScratchPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    QTableWidget* typesGrid() const;
    QTreeWidget* valueList() const;
    // The grid's row of the meta type, -1 when it lists none.
    int rowOfType(std::uint32_t metaType) const;
    // Shared by every page of a definition for the rest of the run.
    static bool showOnlySelected();
    // What the page says when an object type already has a property of the
    // name the definition has or is given.
    static QString nameTakenText(const QString& typeName, const QString& name);

    // The value list's edits, as its buttons and in-place editor make them;
    // each answers whether the model took it.
    bool addChoice(const QString& text);
    bool deleteChoice(int index);
    bool changeChoice(int index, const QString& text);
    bool moveChoice(int from, int to);

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    opf::object* definition() const { return objects().size() == 1 ? firstObject() : nullptr; }
    void refreshValueControls();
    void fillTypes();
    void refreshChecks();
    void typeChecked(QTableWidgetItem* item);
    void valueEdited(QTreeWidgetItem* item);
    void useEditControl();
    void useChoicesList();
    void chooseDefault(int index);
    bool setDefault(const QString& text, const char* changeName);
    // Tells the user when one of `types` already has a property named
    // `name`; answers whether one had.
    bool warnNameTaken(const std::string& name, const std::vector<std::uint32_t>& types);
    // After a refused edit: a definition whose listed types hold its name
    // already has no property there to change, and the user is told why.
    void explainRefusal();

    bool fillingTypes_ = false;
    bool fillingValues_ = false;
};

}  // namespace qm::pages::grids
