#pragma once
// A one-line edit that accepts only the characters it is given ("0123456789"
// for counts, "-0123456789KMG" for sizes): another typed printable character
// is refused with a beep, while editing keys (backspace, delete, arrows) and
// pasted text pass unfiltered. A full stop is never typed in: it moves the
// focus to the next control. Without valid characters every character is
// accepted.

#include <QLineEdit>
#include <QString>

namespace qm::shell {

class CAutoEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CAutoEdit(QWidget* parent = nullptr);

    // Replaces the accepted characters; empty accepts every character.
    void setValidChars(const QString& characters) { validChars_ = characters; }
    const QString& validChars() const { return validChars_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QChar nextFieldChar_ = u'.';
    QString validChars_;
};

}  // namespace qm::shell
