#pragma once
// The small grid of a view's SELECT statements, in child order: each
// select's name (editable), the set operator that joins it to the next one
// (all but the last) and a go-to cell. It changes nothing itself: it tells
// its holder (the view or materialized view page) what the user did, and
// the holder fills it again from the model.

#include <QPointer>
#include <QTableWidget>
#include <cstdint>
#include <functional>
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
    // The same for the displayed selects of the view (none for null).
    void fillFrom(const opf::object* owner, std::uint32_t databaseType);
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

// The displayed Select children of a view or materialized view, in child order.
std::vector<opf::object*> displayedSelects(const opf::object* owner);
// The display text of the select's set operator, empty for none.
QString selectOperatorText(const opf::object* select, std::uint32_t databaseType);

// What the holder of a selects grid does with a rename or a new operator:
// sets it on that select in its own undoable transaction, unless it is what
// the select has. An edit made while another change holds the model's
// transaction open waits for that change to end and is applied then, never
// dropped; a refused one has the grid filled from the model again.
class SelectGridEdits {
public:
    // `owner` answers the object whose selects the grid lists (null: none).
    SelectGridEdits(QObject& context, std::function<opf::object*()> owner, std::function<std::uint32_t()> databaseType,
                    std::function<void()> refill);
    void apply(const opf::object* select, bool rename, const QString& text);
    // Edits waiting for a transaction to end.
    std::size_t pending() const { return pending_.size(); }

private:
    struct Edit {
        std::uint32_t selectId;
        bool rename;  // else an operator
        QString text;
    };
    void applyNow(const Edit& edit);
    void retry();
    void scheduleRetry();

    QPointer<QObject> context_;
    std::function<opf::object*()> owner_;
    std::function<std::uint32_t()> databaseType_;
    std::function<void()> refill_;
    std::vector<Edit> pending_;
    bool retryScheduled_ = false;
};

}  // namespace qm::pages
