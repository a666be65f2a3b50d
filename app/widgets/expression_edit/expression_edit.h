#pragma once
// An SQL expression editor beside the columns it may use: a tree headed
// "Available Columns" on the left, a syntax-colouring SQL editor on the
// right, a divider the user drags between them, and below them a line that
// says why the last edit was not taken. A double click on a column types
// its name (as the holder gave it, quoted where the database needs it) at
// the caret; nothing is applied until the holder reads the text. The
// editor's modified flag is the only record of unapplied text: typing and
// insertions set it, showing a different text and marking it applied clear
// it. Nothing here knows the model: the holder fills the tree and is told
// by signals that an edit began or that the focus left the editor and its
// tree.
//
//   ExpressionEdit edit(page);
//   edit.setColumns({{"ORDER_ID", "ORDER_ID", {}}});
//   edit.showText(storedText);        // caret and undo kept when unchanged
//   if (edit.isModified()) store(edit.text());

#include <QSplitter>
#include <QString>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm::widgets {

class CnubixSQLEdit;

class ExpressionEdit : public QWidget {
    Q_OBJECT
public:
    // One column of the tree: its name, the text a double click types, and
    // the columns nested in it.
    struct Column {
        QString name;
        QString inserted;
        std::vector<Column> children;
    };

    explicit ExpressionEdit(QWidget* parent = nullptr);

    // The editor's colouring; only the first language given is taken, so
    // the editor keeps the colours of the first expression it showed.
    void setLanguage(const QString& name);
    bool languageSet() const { return languageSet_; }

    // Replaces the tree's items; nested columns are expanded.
    void setColumns(const std::vector<Column>& columns);

    // Shows the text unless the editor holds it already (then caret and
    // undo history stay); the editor is then not modified.
    void showText(const QString& text);
    QString text() const;
    bool isModified() const;
    // The text was applied (or given up): the editor is no longer modified
    // and the refusal line is cleared.
    void markApplied();
    // The last edit was refused: the text stays modified and the line below
    // says why.
    void showRefusal(const QString& why);
    QString refusal() const;

    // Types the column of the tree item at the caret, as a double click does.
    void insertColumn(QTreeWidgetItem* item);

    QTreeWidget* tree() const { return tree_; }
    CnubixSQLEdit* editor() const { return editor_; }
    QSplitter* splitter() const { return splitter_; }
    QLabel* refusalLine() const { return refusal_; }

signals:
    // The user changed the text (typed or inserted a column).
    void editStarted();
    // The keyboard focus left the editor and its tree: the holder applies the text.
    void focusLost();

private:
    void addItems(QTreeWidgetItem* parent, const std::vector<Column>& columns);

    QSplitter* splitter_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    CnubixSQLEdit* editor_ = nullptr;
    QLabel* refusal_ = nullptr;
    bool languageSet_ = false;
};

}  // namespace qm::widgets
