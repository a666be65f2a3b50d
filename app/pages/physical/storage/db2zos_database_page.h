#pragma once
// The page of one DB2 for z/OS database: name, bufferpools, workfile,
// member, storage group, encoding and Generate, every control bound through
// the binding engine.

#include "framework/prop_page.h"

namespace qm::pages::storage {

class CPPDB2zOSDatabase : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1756;

    explicit CPPDB2zOSDatabase(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override { return true; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
};

}  // namespace qm::pages::storage
