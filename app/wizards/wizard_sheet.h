#pragma once
// The database wizard sheet: our own stack of pages with Back, Next, Finish
// and Cancel. A page may refuse to open (it is skipped in the direction of
// travel), refuse to be left, or hold Cancel while it runs a long job; the
// sheet's title is its caption, " - " and the page's caption.

#include <QDialog>
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace qm::wizards {

class WizardSheet;

class WizardPage : public QWidget {
    Q_OBJECT
public:
    explicit WizardPage(const QString& caption, QWidget* parent = nullptr);
    const QString& caption() const { return caption_; }
    WizardSheet* sheet() const { return sheet_; }

    // False: the page does not open now, and the sheet goes on past it.
    virtual bool onSetActive() { return true; }
    // False: the sheet stays on this page.
    virtual bool onWizardNext() { return true; }
    // False: the sheet stays on this page (which has moved on inside itself).
    virtual bool onWizardBack() { return true; }
    virtual bool onWizardFinish() { return true; }
    // False: Cancel is refused (a page running a job cancels the job instead).
    virtual bool onCancel() { return true; }
    // Whether Finish is offered on this page rather than Next.
    virtual bool isFinishPage() const { return false; }
    // Whether a page that goes on with Next may also finish the sheet at once.
    virtual bool offersFinish() const { return false; }

private:
    friend class WizardSheet;
    QString caption_;
    WizardSheet* sheet_ = nullptr;
};

class WizardSheet : public QDialog {
    Q_OBJECT
public:
    WizardSheet(const QString& caption, QWidget* parent = nullptr);
    ~WizardSheet() override;

    // The sheet owns the page; pages are shown in the order they were added.
    void addPage(WizardPage* page);
    // Opens the first page that agrees to open; false when none does.
    bool start();
    // Opens the first page from `index` on that agrees to open, as if the
    // user had come there with Next (Back goes to the pages before it).
    bool startAt(int index);
    WizardPage* currentPage() const;
    // The page's place in the order, or -1.
    int indexOfPage(const WizardPage* page) const;
    // The sheet's caption, which its title starts with.
    void setCaption(const QString& caption);
    int currentIndex() const { return current_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Whether the page being opened is reached by Back.
    bool movingBack() const { return movingBack_; }

    // What the buttons do, for pages that move on by themselves.
    bool next();
    bool back();
    bool finish();
    // Enables or disables the sheet's buttons while a page runs.
    void setButtonsEnabled(bool back, bool next, bool cancel);

    QPushButton* backButton() const { return back_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* finishButton() const { return finish_; }
    QPushButton* cancelButton() const { return cancel_; }

public slots:
    void reject() override;

private:
    bool openPage(int at);
    void showAgain(int at);
    bool moveForward(int index);
    void updateButtons();

    QString caption_;
    QStackedWidget* stack_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* finish_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<WizardPage*> pages_;
    std::vector<int> visited_;  // the pages opened, for Back
    int current_ = -1;
    bool movingBack_ = false;
};

}  // namespace qm::wizards
