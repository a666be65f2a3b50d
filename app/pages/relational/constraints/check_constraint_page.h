#pragma once
// The page of check constraints and their templates: the name (one
// constraint's only, never copied onto several), the template it inherits
// from, the kind of check and that kind's data (the SQL expression beside
// the table's columns, the script, the range, the valid-values list) and
// the options of the model's database (Oracle's status, deferral, SQL
// Server's schema, rule and replication options, DB2's enforcement). Every
// edit but the name changes every selected constraint in one transaction.

#include <QPointer>

#include "constraints/expression_control.h"
#include "framework/prop_page.h"
#include "views/sql_control.h"

namespace qm::pages {

class CnubixCheckConstraintPP : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixCheckConstraintPP(CnubixPropSheet* sheet, int templateId);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    void prepareTab() override;
    int helpContextId() const override { return 435; }
    bool isScrollable() const override { return true; }
    int layoutMinWidth() const override;
    void rebind() override;
    void clearObjects() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    CnubixExpressionControl& expression() { return expression_; }
    // The script of a script check: its template text, or the SQL it makes.
    CnubixSQLControl& script() { return script_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;
    void hideEvent(QHideEvent* event) override;

private:
    int kind() const;
    bool oracle() const;
    void bindExpression();
    void fillColumnTree();
    void showKind();
    void showStatus();
    void showTemplate();
    // The template, valid-values and schema labels are links to what the
    // combos show; Ctrl+click makes a new one for the edited constraints.
    void pointLinks();
    void applyKind(int kind);
    bool rename();
    bool applyTemplate();
    bool applyStatus(int controlId);
    bool applyCondition(int comboId, std::uint32_t propertyId);
    bool applyValidValues();
    bool createValidValues();
    QString controlText(int controlId) const;

    CnubixExpressionControl expression_;
    CnubixSQLControl script_;
    bool validValuesFilled_ = false;
};

}  // namespace qm::pages
