#pragma once
// The free text shape of a diagram (figure type 160 "Text"): the figure's
// "Text", or the output of its "Text Display Script", a template of the
// model run in the sandboxed evaluator. The script runs when the shape is
// drawn after a change of the model, never on a mere repaint, and never
// writes the model; an empty output keeps the text shown before.

#include <QFont>
#include <QGraphicsItem>
#include <QString>
#include <cstdint>
#include <vector>

#include "drawable_observer.h"

namespace qm::diagram {

struct DiagramFontEntry;

class CnubixComponentText : public QGraphicsItem, public CnubixDrawableObserver {
public:
    enum { Type = UserType + 6 };
    int type() const override { return Type; }

    explicit CnubixComponentText(CnubixControllerHooks* controller);
    ~CnubixComponentText() override;

    QGraphicsItem* asComponent() override { return this; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setDrawable(opf::object* drawable) override;
    void applyPoints(const std::vector<nbx::OPFPoint>& points) override;
    void applyText() override;
    void applyFont() override;
    void moveTo(int x, int y) override;
    void modelGone() override;

    // The text shown: the script's output when it has one, else the figure's text.
    QString shownText();
    // The place and size the text takes as drawn now: it stands where its
    // figure's points (or top-left point) put it and sizes itself to its
    // text, in whole units that hold all of it.
    QRectF textRect();
    // The corners of that rectangle (top left, top right, bottom right,
    // bottom left): what the figure's "Object Points" store of the text.
    std::vector<nbx::OPFPoint> textCorners();
    // The font the text is drawn in.
    const QFont& font() const { return font_; }
    // How many times the display script ran.
    int scriptRuns() const { return scriptRuns_; }

protected:
    // A change of the figure's points or top-left point (an undo of a
    // written place among them) places the text from what the figure holds.
    void drawablePropertyChanged(std::uint32_t kind, std::uint32_t property, const opf::message& msg) override;

private:
    void runScriptIfStale();
    // Places the text from what its figure stores: its points, a top-left
    // point over them, else the diagram's origin.
    void readPlace();
    // Tells the canvas the area the text covers now.
    void noteArea();

    QString text_;
    QRectF rect_;
    QFont font_;
    QColor colour_ = Qt::black;
    DiagramFontEntry* fontEntry_ = nullptr;
    // The canvas's count of model changes the script last ran at.
    std::uint64_t scriptRunAt_ = ~std::uint64_t{0};
    int scriptRuns_ = 0;
};

}  // namespace qm::diagram
