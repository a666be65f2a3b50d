#pragma once
// The Icon page of a user-defined icon: its name, and its picture loaded
// from an image file into the model. The picture is shown as the model
// holds it, and an import is one undoable change. Files larger than the
// page's limit, and pictures that would be stored larger than it, are
// refused with a message before anything is decoded or stored.

#include <QString>
#include <cstdint>

#include "framework/prop_page.h"

class QLabel;

namespace qm::pages::grids {

namespace icon {
inline constexpr std::uint32_t type = 339;       // User Defined Icon
inline constexpr std::uint32_t imageData = 211;  // the picture's bytes
inline constexpr int picture = 2474;
inline constexpr int browse = 1320;
// The largest image file, and stored picture, an icon takes.
inline constexpr std::int64_t maxImageBytes = 4 * 1024 * 1024;
}  // namespace icon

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
