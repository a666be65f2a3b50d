#pragma once
// The "Header" page of diagrams and diagram templates: how the category
// headers inside the diagram's symbols are drawn: the header font (face,
// size, style, underline) and its colour, the header background and the
// background of the expand/collapse icon (solid or a blend of two colours),
// and the colour and height of the separator under a header. Values are
// read from the first diagram; font, style, underline and separator are
// written to it alone, the other colours and the two solid/blend choices to
// every edited diagram.

#include <QString>
#include <vector>

#include "settings_page.h"

namespace qm::pages::settings {

// The four styles a font list offers, as the page stores them.
enum StyleFlags : int { styleRegular = 64, styleBold = 32, styleItalic = 1, styleBoldItalic = 33 };

// The styles a face offers, in list order, from the styles it has (bits as
// above, 64 for a plain one): bold and italic are offered whenever a plain
// style is, and bold italic whenever any style is.
std::vector<int> offeredStyles(int stylesOfFace);
// The styles the installed face has (bits as above; a face that names none
// draws them all), and the name a style list shows for a style.
int stylesOfFace(const QString& face);
QString styleName(int flags);

class CPPModelViewCategory : public SettingsPage {
    Q_OBJECT
public:
    explicit CPPModelViewCategory(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void fillStyles(const QString& face);
    bool setOnFirst(const char* undoText, std::uint32_t propertyId, const opf::abstract_property& value);
    void faceChosen();
    void sizeChosen();
    void styleChosen();
    void separatorChosen();
};

}  // namespace qm::pages::settings
