#pragma once
// The line under the property browser's tools: the buttons of the selected
// objects' path left to right, each as wide as its name, and the history box
// in the room left to their right (none when the path fills the line). The
// path takes no part in the pane's size, as the bar of a fixed height it
// stands in: a longer name neither widens the pane nor has the main window
// laid out again and painted afresh; a rename only places the buttons again.

#include <QPointer>
#include <QWidget>
#include <vector>

namespace qm::pages {

class PropEditPathLine : public QWidget {
public:
    explicit PropEditPathLine(QWidget* parent = nullptr);

    // The path's widgets (its buttons, the "<multiple>" label), in order.
    void insertWidget(int index, QWidget* widget);
    void removeWidget(QWidget* widget);
    // The widget that takes the room the path leaves: the history box.
    void setFiller(QWidget* filler);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The tallest shown widget's height: the line's own.
    int rowHeight() const;
    void place();

    std::vector<QPointer<QWidget>> path_;
    QPointer<QWidget> filler_;
    int placedHeight_ = -1;
};

}  // namespace qm::pages
