#pragma once
// The model's "Type" page: whether the model is conceptual, logical or
// physical, which database product and version a physical model targets, and
// the model-wide defaults only some database families have (character set,
// collation and engine; default filegroups; default tablespaces and storage;
// bufferpools and storage group; automatic foreign-key indexes). Choosing
// another database converts the whole model in one undoable change; choosing
// the one it has changes nothing. Each family's group is shown only for that
// family, and the shown groups close up under the Model Type box.

#include <QString>
#include <cstdint>

#include "framework/prop_page.h"

class QComboBox;

namespace qm::pages {

// The message a block size with misplaced or repeated size letters (K, M, G,
// T) gets; empty for an acceptable text.
QString validateKMGTNumber(const QString& text);

class CnubixModelDatabasePP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixModelDatabasePP(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

    // Physical was pressed while the model is still logical or conceptual:
    // the database list is open although nothing changed yet.
    bool physicalRequested() const { return physicalRequested_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    opf::object* modelObject() const { return firstObject(); }
    // The database kind of the edited model, read now (a conversion changes it).
    std::uint32_t currentKind() const;
    void changeDatabase(std::uint32_t kind);
    void chooseDefaultObject(int comboId);
    void chooseEnumerated(int comboId);
    void applyAutoCreateFkIndexes(bool checked);
    void refreshDefaultObjects(std::uint32_t propertyId);
    void refreshMySql(std::uint32_t propertyId);

    bool physicalRequested_ = false;
};

}  // namespace qm::pages
