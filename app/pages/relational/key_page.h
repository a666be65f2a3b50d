#pragma once
// The page of one key constraint: its name and whether the name is
// generated, whether it is the primary or a unique key, the index that
// implements it (an index of the key, one with exactly its columns, or the
// key's own again), the status flags of
// Oracle and the deferral flags of PostgreSQL, Logical Only in a logical
// model.

#include "framework/prop_page.h"

namespace qm::pages {

class CnubixKeyPP : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixKeyPP(CnubixPropSheet* sheet, int templateId);
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override { return true; }
    // The bound controls, then the key type and status the page shows itself.
    void refreshBoundControls(std::uint32_t propertyId) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;
    bool bindsThroughEngine(int controlId) const override;

private:
    void showIndex();
    // In one step "Change Key's Index"; the key itself: its own index again.
    void applyIndex(opf::object* chosen);
    // The key type buttons and the status boxes the engine does not bind.
    void applyKeyType(bool primary);
    void applyStatus(int controlId, bool checked);
};

std::span<const widgets::FormControl> keyForm(int templateId);

}  // namespace qm::pages
