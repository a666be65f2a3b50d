#pragma once
// The "SQL" page of a database object: the SQL view shows what the
// object's create script generates, the script view the script itself,
// which the user may give the object as its own. "&Apply To All" makes the
// object's own script the shared database script of its type, so that the
// object and every other of its type use it.

#include "sql_editor_page.h"

namespace qm::pages {

class CnubixSQLPP : public CnubixBaseSQLPP {
    Q_OBJECT
public:
    explicit CnubixSQLPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    void enableControls() override;
    // Whether "&Apply To All" has something to apply: in the script view,
    // the first object's own value of the current script property and its
    // type's database script of that property.
    bool canApplyToAll() const;
    // "Apply Script To All": the shared script takes the object's own text
    // and the object's own value goes. A refused text leaves both as they
    // were (the object's text is never dropped unapplied); false then.
    bool applyToAll();

protected:
    void bindControls() override;
    std::span<const widgets::FormControl> formTemplate() const override;
    void fillScriptTypes(QComboBox& combo) override;
};

}  // namespace qm::pages
