#pragma once
// The pages that attach pictures and links to model objects. The Image page
// of image shapes on diagrams edits the shape's link: to a model object, a
// file, or a path typed by hand. The Icon page of a user-defined icon edits
// its name and its picture, loaded from an image file into the model; the
// picture is shown as the model holds it, and an import is one undoable
// change. Files larger than the page's limit, and pictures that would be
// stored larger than it, are refused with a message before anything is
// decoded or stored.

#include <QString>
#include <array>
#include <cstdint>

#include "framework/prop_page.h"

class QLabel;

namespace qm::pages {
class CnubixHyperlink;
}

namespace qm::pages::grids {

namespace icon {
inline constexpr std::uint32_t type = 339;       // User Defined Icon
inline constexpr std::uint32_t imageData = 211;  // the picture's bytes
inline constexpr int picture = 2474;
inline constexpr int browse = 1320;
// The largest image file, and stored picture, an icon takes.
inline constexpr std::int64_t maxImageBytes = 4 * 1024 * 1024;
}  // namespace icon

namespace image {
inline constexpr std::uint32_t type = 161;      // Image
inline constexpr std::uint32_t linkType = 800;  // 0 none, 1 an object, 2 a file, 3 a typed path
inline constexpr std::uint32_t linkPath = 801;
inline constexpr std::uint32_t linkReference = 802;
inline constexpr int linkLabel = 1620;
inline constexpr int link = 1621;
inline constexpr int typeLabel = 1624;
inline constexpr int typeCombo = 1623;
inline constexpr int pathEdit = 1006;
inline constexpr int browse = 1622;
}  // namespace image

// The link controls of the Image page, which the pages of other drawables
// with a link (the Text page of diagram text items) place as well.
inline constexpr std::array<widgets::FormControl, 6> linkControls = {{
    {image::linkLabel, widgets::FormKind::label, "&Link:", widgets::DialogForm::outside, 0},
    {image::link, widgets::FormKind::link, "abcdefghijklmnopqrstuvwxyz", widgets::DialogForm::outside, 0},
    {image::typeLabel, widgets::FormKind::label, "Li&nk Type:", widgets::DialogForm::outside, 1},
    {image::typeCombo, widgets::FormKind::combo, "", widgets::DialogForm::outside, 1},
    {image::pathEdit, widgets::FormKind::edit, "", widgets::DialogForm::outside, 2},
    {image::browse, widgets::FormKind::button, "&Browse...", widgets::DialogForm::outside, 2},
}};

class CPPImageDrawable : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1558;

    explicit CPPImageDrawable(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    CnubixHyperlink* hyperlink() const { return hyperlink_; }
    // The link's target chosen for the edited shapes by their Link Type: a
    // model object from a list, or a file; false when nothing was chosen or
    // the model refused it.
    bool browseLinkTarget();

protected:
    // The page of another drawable with the same link controls.
    CPPImageDrawable(CnubixPropSheet* sheet, int dialogId, const QString& caption);
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    // The edited drawables' common Link Type; -1 when they differ.
    int commonLinkType() const;

private:
    void chooseLinkType(int index);

    CnubixHyperlink* hyperlink_ = nullptr;
};

class CPPUserDefIcon : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1805;

    explicit CPPUserDefIcon(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

    // Stores the picture of the image file in the first icon, as "Browse..."
    // does once a file is chosen; false when it was refused or not stored.
    bool loadIconImage(const QString& path);
    // The message a refused file is answered with.
    static QString tooLargeText();

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void browse();
    void showPicture();
};

}  // namespace qm::pages::grids
