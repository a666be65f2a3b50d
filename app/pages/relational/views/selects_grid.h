#pragma once
// The small grid of a view's SELECT statements, in child order: each
// select's name (editable), the set operator that joins it to the next one
// (all but the last) and a go-to cell. It changes nothing itself: it tells
// its holder (the view or materialized view page) what the user did, and
// the holder fills it again from the model.

#include <QTableWidget>
#include <vector>

namespace opf {
class object;
}

namespace qm::pages {

// What the grid tells its owner.
class CSelectGridHolderDlg {
public:
    // The action of a click on a row: this one asks to go to its select.
    static constexpr int goToSelect = 3;

    CSelectGridHolderDlg() = default;
    CSelectGridHolderDlg(const CSelectGridHolderDlg&) = delete;
    CSelectGridHolderDlg& operator=(const CSelectGridHolderDlg&) = delete;
    virtual ~CSelectGridHolderDlg() = default;

    virtual void selectCellAction(int row, int action) = 0;
    virtual void selectEditInProgress(bool editing) = 0;
    virtual void selectOperatorChanged(int row, const QString& text) = 0;
    virtual void selectNameChanged(int row, const QString& text) = 0;
};

class CnubixViewSelectsGridWnd : public QTableWidget {
    Q_OBJECT
public:
    // The operators' display texts, in the order the drop-down offers them.
    static const QStringList& operatorChoices();

    CnubixViewSelectsGridWnd(CSelectGridHolderDlg& holder, QWidget* parent);

    // One row per select, with the operator's display text of each but the
    // last; nothing the fill writes is taken as an edit.
    void fill(const std::vector<opf::object*>& selects, const std::vector<QString>& operators);
    // The select of the row, null for none.
    opf::object* selectOf(int row) const;
    int rowOf(const opf::object* select) const;
    QString operatorText(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CSelectGridHolderDlg& holder_;
    std::vector<opf::object*> selects_;
    bool filling_ = false;
};

}  // namespace qm::pages
