#pragma once
// The expression editor of a page bound to one expression object: the
// editor beside the column tree (widgets/expression_edit) takes the place
// of the page's placeholder control, shows the expression's "SQL DDL" and
// writes it back in one transaction when the host applies it. The control
// observes the expression itself: a change of its text refreshes the
// editor, its deletion makes the control forget it. A refused text stays
// in the editor, still marked modified, and the line below the editor says
// why; so the next apply tries it again instead of losing it.
//
//   CnubixExpressionControl expression(page, 1123, 1170, 1175);
//   expression.create();                      // once the page's form exists
//   expression.setObject(checkExpression);
//   expression.fillColumns(table, nullptr);
//   expression.apply();                       // the editor lost the focus

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "opf/observer.h"
#include "widgets/expression_edit/expression_edit.h"

namespace opf {
class message;
class model;
class object;
}  // namespace opf

namespace qm::pages {

class CnubixPropPage;

// The column as a double click types it into an expression of the
// database: the name itself where the server reads it as one identifier,
// else quoted as the database quotes names (a closing quote inside doubled).
QString quotedColumnName(std::uint32_t databaseType, const std::string& name);

// The name under which the editor colours the SQL of the object's model's
// database (its database object's meta type), "SQL" without one.
QString expressionLanguageOf(const opf::object* o);

class CnubixExpressionControl : public QObject, public opf::observer {
    Q_OBJECT
public:
    static constexpr std::uint32_t sqlDdl = 191;

    CnubixExpressionControl(CnubixPropPage& page, int editorId, int labelId, int treeId);
    ~CnubixExpressionControl() override;
    CnubixExpressionControl(const CnubixExpressionControl&) = delete;
    CnubixExpressionControl& operator=(const CnubixExpressionControl&) = delete;

    // Puts the editor in the place of the page's placeholder control; the
    // tree and the editor keep the tree's and the editor's control ids.
    void create();
    bool hasWindows() const;

    // The edited expression (null: none); its model's database chooses the
    // editor's colouring the first time. Observed until replaced or deleted.
    void setObject(opf::object* expression);
    // The expression, looked up by its id: an undo may have deleted it.
    opf::object* object() const;

    // The tree: the displayed columns of the table (the excluded one left
    // out), their displayed sub-columns nested in them; a hidden column's
    // displayed sub-columns come at its level.
    void fillColumns(const opf::object* table, const opf::object* excluded);

    // Shows the expression's text (empty without one); an editor already
    // holding it is left alone.
    void refresh();
    // Shows or hides, enables or disables the label, the tree and the editor.
    void layout(bool enable, bool show);

    // Writes a modified text back: "Change Expression" for a text that
    // differs, the local text deleted for an empty one. False only when
    // the model refused it (the text then stays modified and the refusal
    // is shown). How the text is written may be replaced by a host whose
    // expression is made on demand (it answers whether the model took it).
    bool apply();
    using Writer = std::function<bool(const std::string& text)>;
    void setWriter(Writer writer) { writer_ = std::move(writer); }

    widgets::ExpressionEdit* edit() const { return edit_; }

    bool notify(opf::subject& sender, const opf::message& msg) override;

private:
    void observe(opf::object* expression);
    void forget();
    bool writeText(const std::string& text);

    CnubixPropPage& page_;
    int editorId_;
    int labelId_;
    int treeId_;
    QPointer<widgets::ExpressionEdit> edit_;
    // The expression by its model and id, never by a pointer that its
    // deletion (an undone creation sends no message) would leave dangling.
    opf::model* model_ = nullptr;
    std::uint32_t expressionId_ = 0;
    Writer writer_;
    // Set while apply writes: the messages of a rolled-back change must not
    // replace the refused text with the model's.
    bool applying_ = false;
};

}  // namespace qm::pages
