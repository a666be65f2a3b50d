#pragma once
// The about box (product name, version, build, notice and the meta model's
// version) and the feedback page ("feedback.htm" of the install folder).

#include <QDialog>

class QTextBrowser;

namespace qm::shell {

// A dialog that shows one page.
class PageDialog : public QDialog {
    Q_OBJECT
public:
    QString pageText() const;

protected:
    PageDialog(const QString& name, const QString& title, QWidget* parent);
    QTextBrowser* page_ = nullptr;
};

class HtmlAboutDialog : public PageDialog {
    Q_OBJECT
public:
    explicit HtmlAboutDialog(QWidget* parent = nullptr);
};

class HTMLFeedbackDialog : public PageDialog {
    Q_OBJECT
public:
    explicit HTMLFeedbackDialog(QWidget* parent = nullptr);
};

}  // namespace qm::shell
