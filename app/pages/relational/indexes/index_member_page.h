#pragma once
// The page of an index member: the column it indexes as a link, whether it
// sorts descending (where the database sorts members), and, for a
// function-based member, its SQL expression in the expression editor beside
// the columns of the member's table. PostgreSQL's page is bound by the
// binding engine (Descending, Nulls First, Operator Class) beside the column
// link and the expression, which the page serves itself on both templates.
// Descending changes every selected member in one transaction; the
// expression is the first member's, changed only when the model takes it (a
// refused text stays in the editor, still modified, and leaving the editor
// again retries it). A member of a SQL Server full-text index has its
// language, and, on a binary column, the column that holds its document type.

#include <memory>

#include "partly_bound_page.h"

namespace qm::widgets {
class CnubixSQLEdit;
class ExpressionEdit;
}  // namespace qm::widgets

namespace qm::pages {
class CnubixExpressionControl;
}

namespace qm::pages::indexes {

class CPPIndexMember : public PartlyBoundPage {
    Q_OBJECT
public:
    CPPIndexMember(CnubixPropSheet* sheet, int templateId);
    ~CPPIndexMember() override;
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override { return templateId() == 1740; }
    void clearObjects() override;
    void rebind() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    // The expression editor and its column tree; null before the form exists.
    widgets::ExpressionEdit* expressionEdit() const;
    widgets::CnubixSQLEdit* expressionEditor() const;
    // Applies a modified expression text; false when the model refused it.
    bool applyExpression();

protected:
    void refreshOwnControls(std::uint32_t propertyId) override;
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    void showExpression();
    // A full-text member's type column: the table's character columns.
    void showTypeColumn();
    bool applyDescending();
    bool writeExpression(const std::string& text);

    std::unique_ptr<CnubixExpressionControl> expression_;
};

std::span<const widgets::FormControl> indexMemberForm(int templateId);

}  // namespace qm::pages::indexes
