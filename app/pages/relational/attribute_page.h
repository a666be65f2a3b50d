#pragma once
// The page of an object type's attributes and of their templates: name,
// template, datatype with its sizes, array dimensions, For Bit Data, the REF
// type and DB2's LOB options, every control bound by the binding engine.

#include "datatype_page.h"

namespace qm::pages {

class CPPAttribute : public CnubixDatatypePP {
    Q_OBJECT
public:
    static constexpr int dialog = 586;

    explicit CPPAttribute(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    int dialogId() const override { return dialog; }
    std::uint32_t domainType() const override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
};

}  // namespace qm::pages
