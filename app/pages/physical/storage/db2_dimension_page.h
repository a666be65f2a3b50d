#pragma once
// The page of one dimension of a DB2 multidimensionally clustered table: the
// table's columns that may still cluster it beside the dimension's columns
// in order, with Add, Remove, Up and Down, each one named undoable change;
// the lists follow the dimension's column list, undo included.

#include "framework/prop_page.h"

class QAbstractButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm::pages::storage {

class CPPDB2Dimension : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1572;
    static constexpr int availableList = 1690;
    static constexpr int chosenList = 1691;
    static constexpr int addButton = 1078;
    static constexpr int removeButton = 2126;
    static constexpr int upButton = 2127;
    static constexpr int downButton = 2128;

    explicit CPPDB2Dimension(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    int helpContextId() const override { return 445; }
    bool isScrollable() const override { return true; }
    int layoutMinWidth() const override { return 295; }
    void prepareTab() override { setTabImageOfFirstType(); }
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    // The columns of the two lists, top to bottom.
    const std::vector<opf::object*>& availableColumns() const { return available_; }
    const std::vector<opf::object*>& dimensionColumns() const { return chosen_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    // The table whose columns the lists show; null unless exactly one
    // dimension of a table is edited.
    opf::object* table() const;
    std::vector<opf::object*> candidates() const;
    void fillChosen();
    void fillAvailable();
    void joined(opf::object* column);
    void left(opf::object* column);
    opf::object* selectedIn(const QTreeWidget* list, const std::vector<opf::object*>& items) const;
    void selectIn(QTreeWidget* list, const std::vector<opf::object*>& items, const opf::object* column);
    QString textOf(const opf::object* column) const;
    QTreeWidgetItem* rowOf(const opf::object* column) const;
    void fillRows(QTreeWidget& list, const std::vector<opf::object*>& columns) const;
    void add();
    void remove();
    void move(int step);

    QTreeWidget* available_list_ = nullptr;
    QTreeWidget* chosen_list_ = nullptr;
    std::vector<opf::object*> available_;
    std::vector<opf::object*> chosen_;
};

}  // namespace qm::pages::storage
