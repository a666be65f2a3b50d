#pragma once
// Pictures of the model's sample diagram drawn with a theme, and the list
// that shows them. The sample diagram is the first diagram of the model's
// first Internal Model Subset; it is drawn by a diagram view that is never
// shown. A preview is drawn inside a change of the diagram's theme that is
// always rolled back: making previews leaves the model as it was, with
// nothing to undo and nothing unsaved.

#include <QImage>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <memory>

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::pages {

// The sample diagram of the model; null when it has none.
opf::object* themeSampleDiagram(const opf::model* m);

// The sample diagram drawn with the theme, 440 by 440 logical units scaled
// to `side` pixels; a null image when the model has no sample diagram or
// the theme cannot be shown.
QImage renderThemePreview(opf::model* m, opf::object* theme, int side);

// The previews as square entries (at most 220 pixels wide), each in a frame
// of `frameWidth` pixels: red around the current theme, grey otherwise.
class CnubixThemeListCtrl : public QListWidget {
    Q_OBJECT
public:
    explicit CnubixThemeListCtrl(QWidget* parent = nullptr);

    void setFrameWidth(int width) { frameWidth_ = width; }
    int frameWidth() const { return frameWidth_; }
    // The theme whose entry gets the red frame; null for none.
    void setCurrentTheme(const opf::object* theme);
    const opf::object* currentTheme() const { return current_; }
    // The side of an entry for the list's width now.
    int entrySide() const;
    // The scale previews are drawn at: 80 for a list of 220 pixels or more,
    // less in proportion for a narrower one (whole units).
    int previewScale() const;
    // The side in pixels of the sample's 440 units drawn at the preview
    // scale (220 at scale 80); an entry shows the picture from its top left.
    int previewSide() const;

    // An entry for the theme with its picture (a null image: none).
    void addTheme(const QString& name, opf::object* theme, const QImage& preview);
    opf::object* themeAt(int row) const;

signals:
    // The preview scale changed: the owner draws its previews again.
    void previewSizeChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int frameWidth_ = 1;
    int lastSide_ = 0;
    int lastScale_ = 0;
    const opf::object* current_ = nullptr;
};

}  // namespace qm::pages
