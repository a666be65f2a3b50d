#pragma once
// The page of user-defined Types. The Type's kind decides what shows: an
// alias its datatype and how it is generated, a varray its size and element
// datatype, an object Type its supertype and its Final and Instantiable
// flags; built-in and internal Types show their name read-only and no
// kind. Name, schema, datatype, sizes and the database's own flags are bound
// through the binding engine; PostgreSQL's form is bound whole.

#include <cstdint>

#include "relational/datatype_page.h"

namespace qm::pages {

class CPPType : public CnubixDatatypePP {
    Q_OBJECT
public:
    CPPType(CnubixPropSheet* sheet, int templateId);
    bool accepts(const opf::object* o) const override;
    int dialogId() const override { return otherTemplate; }
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

    static constexpr int otherTemplate = 585;
    static constexpr int sqlServerTemplate = 1482;
    static constexpr int oracleTemplate = 1483;
    static constexpr int db2Template = 328;
    static constexpr int db2zOSTemplate = 1763;
    static constexpr int postgreSqlTemplate = 1738;
    static constexpr int kindCombo = 1052;
    static constexpr int extendsCombo = 1196;
    static constexpr int extendsLink = 1195;
    static constexpr int finalBox = 1175;
    static constexpr int instantiableBox = 1181;
    static constexpr int sizeEdit = 1010;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool bindsThroughEngine(int controlId) const override;
    bool showsProperty(std::uint32_t propertyId) const override;
    bool wantsChildrenLinks() const override { return true; }

private:
    bool ownsControls() const { return templateId() != postgreSqlTemplate; }
    void fillKinds();
    void fillSupertypes();
    void applyKind();
    void applySupertype();
    void applyFlag(int controlId);
    void applySize();
    void applyGenerateAs(std::int16_t value);
    void refreshSqlServerControls(std::uint32_t propertyId);
    void bindDb2Controls();
    void refreshDb2Controls(std::uint32_t propertyId);
};

std::span<const widgets::FormControl> typeForm(int templateId);

}  // namespace qm::pages
