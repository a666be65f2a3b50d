#pragma once
// The first page of an index or index template: its name, owner, template
// and the index options of the model's database (uniqueness everywhere,
// Oracle's bitmap indexes, clustering where the database has it, MySQL's
// full-text indexes and index types, SQL Server's filter, columnstore and
// spatial indexes with their tessellation), the key the index implements
// as a link. The DB2, DB2 for z/OS and PostgreSQL pages are bound control by
// control by the binding engine, beside the filter and key link the page serves.
// Every option applies to every edited index in one named transaction; the
// filter, an expression object under the index, to the first index only.

#include "object_watch.h"
#include "partly_bound_page.h"

namespace qm::pages::indexes {

class CPPIndexGeneral : public PartlyBoundPage {
    Q_OBJECT
public:
    CPPIndexGeneral(CnubixPropSheet* sheet, int templateId);
    ~CPPIndexGeneral() override;
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override;
    void clearObjects() override;
    void rebind() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    void refreshOwnControls(std::uint32_t propertyId) override;
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;
    // A DB2 for z/OS index lists its partitions, with a link making one.
    bool wantsChildrenLinks() const override;
    void addChildrenLinks(std::size_t& position) override;

private:
    void refreshKeyLink();
    void fillOwnerAndTemplate();
    // The filter text of the first index, applied when the edit is left.
    bool applyFilter();
    bool applyStorageType(int controlId);
    bool applyTessellation(int controlId);
    bool applyTextOrDelete(int controlId, std::uint32_t propertyId);
    bool applyCellsPerObject();
    void watchFilter();

    ObjectWatch filterWatch_;
};

std::span<const widgets::FormControl> indexGeneralForm(int templateId);

}  // namespace qm::pages::indexes
