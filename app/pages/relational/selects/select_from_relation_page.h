#pragma once
// The "From" page of one FROM item of a SELECT: its alias, the table, view
// or materialized view it reads (chosen from the list, or typed as
// "schema.name"; a typed name that matches nothing is kept as text for the
// model to resolve later), the select it belongs to (shown, not changed)
// and its two verb phrases.

#include <cstdint>

#include "framework/prop_page.h"

class QComboBox;

namespace qm::pages {

namespace select_from_relation_page {
inline constexpr int name = 1808;
inline constexpr int childLabel = 1090;
inline constexpr int child = 1000;
inline constexpr int parentLabel = 1139;
inline constexpr int parent = 1001;
inline constexpr int parentToChildLabel = 1140;
inline constexpr int parentToChild = 1010;
inline constexpr int childToParentLabel = 1141;
inline constexpr int childToParent = 1011;
}  // namespace select_from_relation_page

class CnubixSelectFromRelationPP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixSelectFromRelationPP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    // The typed parent: "name" or "schema.name", looked up among the
    // model's tables, then views, then materialized views; answers whether
    // the model took it.
    bool applyTypedParent(const QString& text);

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    QComboBox* combo(int id) const;
    void fillLists();
    void applyChosenParent();
    void pointLink(int labelId, opf::object* target);
};

}  // namespace qm::pages
