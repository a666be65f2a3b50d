#pragma once
// The SQL text of one part of a SELECT: a clause (Where, Having, Group By,
// Order By, Connect By: the select's optional child of that type, made
// when text is first entered and deleted when it is emptied) or the
// expression of one select-list column; beside the editor, the columns of
// the select's FROM items, a double click typing one into the text. The
// editor and its tree are the shared expression control; a text the model
// refuses stays typed and marked modified, and the line below says why.

#include <cstdint>
#include <string>

#include "constraints/expression_control.h"
#include "framework/prop_page.h"

class QTreeWidget;

namespace qm::widgets {
class CnubixSQLEdit;
}

namespace qm::pages {

namespace select_expression_page {
inline constexpr int label = 1170;
inline constexpr int editor = 1123;
inline constexpr int tree = 1175;
}  // namespace select_expression_page

class CnubixSelectExpressionPP : public CnubixPropPage {
    Q_OBJECT
public:
    // `expressionType`: 69 Where, 70 Having, 71 Group By, 72 Order By,
    // 307 Connect By, or 42 Expression Column.
    CnubixSelectExpressionPP(CnubixPropSheet* sheet, std::uint32_t expressionType, const QString& caption);
    ~CnubixSelectExpressionPP() override;
    void clearObjects() override;

    bool accepts(const opf::object* o) const override;
    QWidget* control(int id) const override;
    void refresh(std::uint32_t propertyId) override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    std::uint32_t expressionType() const { return expressionType_; }
    // The object whose text the page edits: the clause (null when the select
    // has none yet) or the expression column.
    opf::object* expressionObject() const;
    widgets::CnubixSQLEdit* editor() const;
    QTreeWidget* columnTree() const;
    CnubixExpressionControl& expression() { return expression_; }
    // Applies the editor's text when the user changed it.
    void applyExpression();

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The columns the text may use, in the tree beside the editor.
    virtual void fillColumnTree();
    // An emptied text: the clause goes; an expression column keeps its text
    // (the stored one shows again). False when the model refused.
    virtual bool applyEmptyText(opf::object* target);
    // The object under which a first text makes the clause; null when none is made.
    virtual opf::object* ownerOfNewExpression() const { return isClause() ? select() : nullptr; }

private:
    bool isClause() const {
        return expressionType_ != nbx_expression_column && expressionType_ != nbx_table_expression;
    }
    opf::object* select() const;
    // Stores the text in the page's own transaction, making the clause on
    // its first text; true when the model took it (or there was nothing to do).
    bool writeExpression(const std::string& text);
    static constexpr std::uint32_t nbx_expression_column = 42;
    static constexpr std::uint32_t nbx_table_expression = 40;

    std::uint32_t expressionType_;
    CnubixExpressionControl expression_;
    // Set while a text is written: the messages of a change the model rolls
    // back must not replace the refused text with the stored one.
    bool writing_ = false;
};

// The "Expression" page of a Table Based Expression (a check's condition,
// an index filter): its text beside the columns of the table that owns it;
// emptying the text deletes the expression.
class CnubixTableExpressionPP : public CnubixSelectExpressionPP {
    Q_OBJECT
public:
    explicit CnubixTableExpressionPP(CnubixPropSheet* sheet);

protected:
    void fillColumnTree() override;
    bool applyEmptyText(opf::object* target) override;
};

}  // namespace qm::pages
