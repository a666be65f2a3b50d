#pragma once
// The tip of the day: one tip at a time from the tip file "quillmarsh.tip"
// of the install folder, with buttons for the previous and the next tip and
// a choice whether tips show at start-up. Every line of the file is one tip:
// the text before the first tab is the detailed tip, the text after it the
// quick tip. The last tip shown and the choice are kept in the settings
// ("SampleTip": "CurrentTip", "ShowAtStartup"), so that the next opening
// starts at the tip after it.

#include <QDialog>
#include <QString>
#include <utility>

class QCheckBox;
class QLabel;
class QTextBrowser;

namespace qm::shell {

// The number of lines of a tip file; -1 when it cannot be opened.
int countTipLines(const QString& path);
// Line n (from 1) of a tip file, at most 5000 characters, without its line
// feed; empty when there is none.
QString tipLine(const QString& path, int n);
// A tip line as (detailed tip, quick tip).
std::pair<QString, QString> splitTip(const QString& line);

class ToolTipsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ToolTipsDialog(QWidget* parent = nullptr);
    ~ToolTipsDialog() override;

    // Shows tip n: below 1 the last tip, beyond the last the first.
    void showTip(int n);
    int tipIndex() const { return tipIndex_; }
    int tipCount() const { return tipCount_; }
    QString detailedTip() const { return detailedText_; }
    QString quickTip() const { return quickText_; }

    // The modal dialog of the Tip of the Day command.
    static void showModal();

private:
    void remember();

    QTextBrowser* detailed_ = nullptr;
    QLabel* quick_ = nullptr;
    QCheckBox* showAtStartup_ = nullptr;
    QString tipFile_;
    QString detailedText_;
    QString quickText_;
    int tipIndex_ = 1;
    int tipCount_ = -1;
};

}  // namespace qm::shell
