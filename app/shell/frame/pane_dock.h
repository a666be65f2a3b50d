#pragma once
// The window's panes: a dock that draws its caption only when a paint
// reaches it. Qt's dock draws its caption (and, floating, its frame) at
// every paint it takes, whatever part of it the paint is for, and every
// paint of a widget inside reaches it, since those widgets draw no
// background of their own: a Property Browser whose path shows a new name
// laid out and drew the caption again each time.

#include <QDockWidget>

namespace qm::shell {

class PaneDock : public QDockWidget {
    Q_OBJECT
public:
    explicit PaneDock(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qm::shell
