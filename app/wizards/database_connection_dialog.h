#pragma once
// "Database &Connection...": the connection of the model open in the window,
// chosen from the saved connections of its database kind or typed. OK
// connects, to be sure the values reach the database, and keeps them as the
// model's default connection (one change "Save Default Connection Info"),
// which the database pages offer first, and as the kind's newest saved
// connection; a password is kept only in the keyring, and only when "&Save
// Password" is checked.

#include <QDialog>

namespace opf {
class model;
}

namespace qm::wizards {

class DatabaseLoginForm;

class DatabaseConnectionDialog : public QDialog {
    Q_OBJECT
public:
    DatabaseConnectionDialog(opf::model* model, QWidget* parent = nullptr);
    DatabaseLoginForm* loginForm() const { return login_; }

public slots:
    void accept() override;

private:
    opf::model* model_;
    DatabaseLoginForm* login_ = nullptr;
};

// Registers the command's dialog with the window.
void installDatabaseConnection();

}  // namespace qm::wizards
