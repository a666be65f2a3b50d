#pragma once
// Two small pages whose controls the binding engine serves through their
// ids: the page of object types that have only a name to edit (its tab
// shows the type's name for the model's database), and the base of pages
// made of one template for one meta type, which edit only the objects of
// that type in a selection.

#include <cstdint>
#include <span>

#include "framework/prop_page.h"

namespace qm::pages::grids {

class CPPNameOnly : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1726;

    // `caption`: the type's name as the model's database calls it.
    CPPNameOnly(CnubixPropSheet* sheet, const QString& caption);
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override { return true; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
};

class CPPNewStyle : public CnubixPropPage {
    Q_OBJECT
public:
    CPPNewStyle(CnubixPropSheet* sheet, int dialogTemplate, std::uint32_t metaType, const QString& caption,
                std::span<const widgets::FormControl> controls);
    std::uint32_t metaType() const { return metaType_; }
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override { return true; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override { return controls_; }
    bool wantsChildrenLinks() const override { return true; }

private:
    std::uint32_t metaType_;
    std::span<const widgets::FormControl> controls_;
};

// The Storage Group page: its name, on the one-type page base.
class CPPStorageGroup : public CPPNewStyle {
    Q_OBJECT
public:
    static constexpr int dialog = 1762;
    static constexpr std::uint32_t type = 238;
    explicit CPPStorageGroup(CnubixPropSheet* sheet);
};

}  // namespace qm::pages::grids
