#pragma once
// The login to a live database that "Compare with Database" and the script
// editor's execution share: the database kind, the server, data source or
// database file (the kind's saved connections, "<Clear Recently Used>" and
// the ODBC data sources offered), the authentication, the user, the
// password, the port and "&Save Password". Connecting goes through the
// kind's connection module; every value typed reaches the driver as a
// quoted attribute of its own, and a password is kept only in the keyring,
// only when the user asks.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dbf {
class database;
}
namespace opf {
class model;
}
namespace qm::shell {
struct ConnectionEntry;
}

namespace qm::wizards {

// What the login form holds when the user goes on.
struct ConnectionInputs {
    std::uint32_t kind = 0;
    std::string server;  // the text of the server box
    bool windowsAuth = false;
    std::string user;
    std::string password;
    // The server text is an ODBC data source chosen from the history.
    bool dataSource = false;
};

// The connection string the kind's driver is opened with, before the user
// and the password of a database login (the connection layer adds those,
// each quoted): for SQL Server the driver found among `drivers` and the
// server and database parts of "server\database", for Access and SQL
// Server Compact the provider and the file with its password. Every value
// the user typed is quoted, so that none can end its attribute or add one.
// A server text that is a connection string itself ("=" in it) and a data
// source name go as they are.
std::string buildConnectionString(const ConnectionInputs& inputs, const std::vector<std::string>& drivers);

// The port the connection layer is to add: none (-1) when the server text is
// a connection string that names its own PORT, which the user meant.
int portToAdd(const std::string& server, int port);

// For Oracle kinds, "user as role" (the word "as" in any case) gives the
// user and the role; otherwise the user stays and the role is empty.
void splitOracleRole(std::string& user, std::string& role, std::uint32_t kind);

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
    QRadioButton* windowsButton() const { return windows_; }
    QRadioButton* databaseButton() const { return databaseLogin_; }
    QLineEdit* portEdit() const { return port_; }
    QPushButton* browseButton() const { return browse_; }
    QLabel* hintLabel() const { return hint_; }
    QFormLayout* form() const { return form_; }
    // The database kind chosen; 0 for none.
    std::uint32_t chosenKind() const;
    // The server or data source as it may be kept and shown: a password typed
    // into a connection string taken out.
    QString keptLocation() const;

    // Connects with the values shown; null, the reason shown to the user,
    // when the port is no port, the kind's module cannot be had or the
    // driver refuses.
    std::unique_ptr<dbf::database> openConnection() const;
    // Keeps the connection as the kind's newest saved one (the password only
    // when "&Save Password" is checked, and only in the keyring).
    void remember() const;

private:
    // The saved connections of the kind in the server list, the one to offer shown.
    void fillHistory();
    void historyChosen(int index);
    void showConnection(const shell::ConnectionEntry& entry);
    void kindChanged();
    // Which controls the kind and the authentication leave to the user.
    void enableLogin();
    void browseForFile();
    // The port typed, -1 for none; false (the reason shown) when it is no port.
    bool portValue(int& port) const;

    const opf::model* model_;
    QFormLayout* form_ = nullptr;
    QComboBox* databases_ = nullptr;
    QComboBox* server_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLabel* hint_ = nullptr;
    QRadioButton* windows_ = nullptr;
    QRadioButton* databaseLogin_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* savePassword_ = nullptr;
    QLineEdit* port_ = nullptr;
};

}  // namespace qm::wizards
