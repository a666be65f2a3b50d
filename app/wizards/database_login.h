#pragma once
// The login to a live database that "Compare with Database" and the script
// editor's execution share: the database kind, the server or data source
// (the kind's saved connections offered), the user and the password, and
// "&Save Password". Connecting goes through the kind's connection module;
// the user and the password reach the driver as quoted attributes of their
// own, and a password is kept only in the keyring, only when the user asks.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

namespace dbf {
class database;
}
namespace opf {
class model;
}

namespace qm::wizards {

class DatabaseLoginForm : public QWidget {
    Q_OBJECT
public:
    // Offers the model's default connection for its database kind first.
    explicit DatabaseLoginForm(const opf::model* model, QWidget* parent = nullptr);

    QComboBox* databaseCombo() const { return databases_; }
    QComboBox* serverCombo() const { return server_; }
    QLineEdit* userEdit() const { return user_; }
    QLineEdit* passwordEdit() const { return password_; }
    QCheckBox* savePasswordCheck() const { return savePassword_; }
    QFormLayout* form() const { return form_; }
    // The database kind chosen; 0 for none.
    std::uint32_t chosenKind() const;
    // The server or data source as it may be kept and shown: a password typed
    // into a connection string taken out.
    QString keptLocation() const;

    // Connects with the values shown; null, the reason shown to the user,
    // when the kind's module cannot be had or the driver refuses.
    std::unique_ptr<dbf::database> openConnection() const;
    // Keeps the connection as the kind's newest saved one (the password only
    // when "&Save Password" is checked, and only in the keyring).
    void remember() const;

private:
    // The saved connections of the kind in the server list, the one to offer shown.
    void fillHistory();
    void showSaved(int index);

    const opf::model* model_;
    QFormLayout* form_ = nullptr;
    QComboBox* databases_ = nullptr;
    QComboBox* server_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* savePassword_ = nullptr;
};

}  // namespace qm::wizards
