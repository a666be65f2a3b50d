#pragma once
// A hyperlink drawn as a label: its text underlined in the link colour while
// the pointer is over it. A click reports the keys held; the owner decides
// what the click does. The owner may also ask for a second cursor, shown in
// place of the pointing hand while the keys held would create rather than
// navigate. Its caption (a form template's) carries a mnemonic as a
// label's does: the "&" is not shown, the letter is underlined where the
// platform shows mnemonics, "&&" shows one "&", and Alt+letter clicks the
// link. Once the label names another control (a buddy), Alt+letter goes to
// that control instead. Text that names an object is shown as it is. Knows
// nothing of the model.

#include <QCursor>
#include <QLabel>
#include <functional>

namespace qm::widgets {

class HyperlinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit HyperlinkLabel(const QString& text = {}, QWidget* parent = nullptr);

    // Whether the pointer is over the link.
    bool isHot() const { return hot_; }
    // Whether a click with these keys does something; a link that answers
    // false is drawn as plain text and ignores the click.
    void setActiveRule(std::function<bool(Qt::KeyboardModifiers)> rule);
    // The cursor shown while `rule` answers true for the keys held.
    void setCreateCursor(const QCursor& cursor, std::function<bool(Qt::KeyboardModifiers)> rule);
    bool isActive(Qt::KeyboardModifiers keys) const;
    // Draws the link again as its rule now answers (its target changed).
    void refreshLook();
    // Sets a caption with its mnemonic and fits the label to it.
    void setCaption(const QString& caption);
    // Sets text shown as it is ("&" included: an object's name) and fits the
    // label to it; a label with a buddy takes it as a caption, as a label does.
    void setLinkText(const QString& text);

signals:
    void clicked(Qt::KeyboardModifiers keys);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateLook(Qt::KeyboardModifiers keys);
    void showMnemonic(bool shown);

    bool hot_ = false;
    bool pressed_ = false;
    std::function<bool(Qt::KeyboardModifiers)> activeRule_;
    std::function<bool(Qt::KeyboardModifiers)> createRule_;
    QCursor createCursor_;
};

}  // namespace qm::widgets
