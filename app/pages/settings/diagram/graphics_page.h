#pragma once
// The "Graphics" page of the symbols, lines, shapes and texts on a diagram
// and of the graphics templates they take their look from: the fonts of a
// symbol's texts, colours, solid or blended fills, the line, the text
// alignment and rollover highlighting, and the symbol's template, icon
// (with the import of a new one), display, automatic size and position.
// Every edit is one transaction over all edited objects on their model,
// committed only when every object took it.
//
// On templates with the Name, Label, Prop and Comment radios the font group
// edits the text the user chose (remembered for the run, shared by every
// Graphics page); on every other template it edits the name font, whatever
// another page chose.

#include "settings_page.h"

class QTreeWidgetItem;

namespace qm::pages {
class CnubixHyperlink;
}

namespace qm::pages::settings {

// The properties of one font of a symbol, and the word its undo texts use.
struct GrFontProps;

// FOR_WHAT: which text of a symbol a set of font properties is.
enum class FontTarget : int { name = 0, comment = 1, property = 2, label = 3 };

class CnubixDrawingPP : public SettingsPage {
    Q_OBJECT
public:
    CnubixDrawingPP(CnubixPropSheet* sheet, int templateId);
    bool accepts(const opf::object* o) const override;
    int dialogId() const override { return 185; }
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    void rebind() override;

    // The run's font target of the pages with target radios.
    static FontTarget& fontTarget();
    // The target this page's font group edits.
    FontTarget target() const;
    // Whether the Default For lists of object templates offer template
    // types: off at start, one choice for every Graphics page of the run.
    static bool& showTemplates();

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    // Sets the property on every edited object in one transaction named
    // `undoText` on their model; each object whose value differs is set, the
    // first refusal rolls everything back. False when refused.
    bool setOnAll(const QString& undoText, std::uint32_t propertyId, const opf::abstract_property& value);
    void fillTemplates();
    void fillIcons();
    // The object types the edited template may be the default for, ticked
    // where it is.
    void fillDefaultForList();
    void addDefaultForTypes(std::uint32_t ownerType, std::vector<std::pair<QString, std::uint32_t>>& listed) const;
    void checkDefaultForList();
    void defaultForChanged(QTreeWidgetItem* entry);
    void makeSame();
    void chooseTemplate();
    void chooseIcon();
    bool addDisplayImage();
    // The font groups by number: 0 the main one, 1 the foreign-key font,
    // 2 the primary-key font of column symbols.
    const GrFontProps& fontsOf(int group) const;
    void faceChosen(int group);
    void sizeChosen(int group);
    void styleChosen(int group);
    void fillStyles(int group, const QString& face);
    void showFontGroup(int group);
    bool applyPlace(int controlId);
    bool applyAutoResize(int controlId);
    // Points the links at the model object (or first symbol) and the diagram.
    void pointLinks();
    CnubixHyperlink* templateLink_ = nullptr;
    CnubixHyperlink* objectLink_ = nullptr;
    CnubixHyperlink* diagramLink_ = nullptr;
};

}  // namespace qm::pages::settings
