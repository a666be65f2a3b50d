#pragma once
// The two small dialogs that ask for the SQL text of a new expression in
// the syntax-colouring editor the pages use: "New Expression" asks for the
// expression alone and cannot be confirmed without one; "New Select
// Expression" asks for a name and an expression, either of which may stay
// empty (its caller decides what that makes). They only collect text: the
// results are read after OK; after Cancel they stay empty.
//
//   CnubixNewExpressionOnlyDlg dialog(databaseLanguage, page);
//   if (dialog.exec() == QDialog::Accepted) make(dialog.expression());

#include <QDialog>
#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;

namespace qm::widgets {

class CnubixSQLEdit;
class DialogForm;

class CnubixNewExpressionOnlyDlg : public QDialog {
    Q_OBJECT
public:
    // The editor colours the text as the named language (a database's).
    explicit CnubixNewExpressionOnlyDlg(const QString& language, QWidget* parent = nullptr);
    ~CnubixNewExpressionOnlyDlg() override;

    QString expression() const { return expression_; }
    CnubixSQLEdit* editor() const { return editor_; }
    QPushButton* okButton() const;

    void accept() override;

private:
    std::unique_ptr<DialogForm> form_;
    CnubixSQLEdit* editor_ = nullptr;
    QString expression_;
};

class CnubixNewExpressionColumnDlg : public QDialog {
    Q_OBJECT
public:
    explicit CnubixNewExpressionColumnDlg(const QString& language, QWidget* parent = nullptr);
    ~CnubixNewExpressionColumnDlg() override;

    QString name() const { return name_; }
    QString expression() const { return expression_; }
    CnubixSQLEdit* editor() const { return editor_; }
    QLineEdit* nameEdit() const;
    QPushButton* okButton() const;

    void accept() override;

private:
    std::unique_ptr<DialogForm> form_;
    CnubixSQLEdit* editor_ = nullptr;
    QString name_;
    QString expression_;
};

}  // namespace qm::widgets
