#pragma once
// The "SQL" page of a database object: the SQL view shows what the
// object's create script generates, the script view the script itself,
// which the user may give the object as its own.

#include "sql_editor_page.h"

namespace qm::pages {

class CnubixSQLPP : public CnubixBaseSQLPP {
    Q_OBJECT
public:
    explicit CnubixSQLPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void fillScriptTypes(QComboBox& combo) override;
};

}  // namespace qm::pages
