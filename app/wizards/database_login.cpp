#include "database_login.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cctype>

#include "controls/file_prompt.h"
#include "dbf/database.h"
#include "host/modal_runner.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "settings/database_settings.h"

namespace qm::wizards {
namespace {

const QString kClearRecentlyUsedItem = QStringLiteral("<Clear Recently Used>");

// What an item of the server history stands for.
enum class ServerHistoryItem { saved, clear, dataSource };
constexpr int kServerItemKind = Qt::UserRole;
constexpr int kServerItemEntry = Qt::UserRole + 1;  // the index of the saved connection

bool isFileDatabaseKind(std::uint32_t kind) {
    return nbx::NBXDatabaseAccess::isAccessDatabase(kind) || nbx::NBXDatabaseSQLServer::isSQLServerCE(kind);
}

bool endsWithChar(const std::string& text, char c) { return !text.empty() && text.back() == c; }

void appendConnectionAttribute(std::string& text, const std::string& attribute) {
    if (!text.empty() && !endsWithChar(text, ';')) text += ';';
    text += attribute;
}

// An OLE DB attribute value in the quotes given, a quote inside doubled: the
// provider reads it whole whatever it holds.
std::string oledbQuotedValue(const std::string& value, char quote) {
    std::string text(1, quote);
    for (const char c : value) {
        text += c;
        if (c == quote) text += quote;
    }
    return text + quote;
}

// Quoted only when it must be, so that a plain path reads as it always did.
std::string oledbPlainOrQuoted(const std::string& value) {
    const bool blankEdge = !value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) != 0 ||
                                              std::isspace(static_cast<unsigned char>(value.back())) != 0);
    if (!blankEdge && value.find_first_of(";\"'") == std::string::npos) return value;
    return oledbQuotedValue(value, '"');
}

std::string chooseSqlServerDriver(std::uint32_t kind, const std::vector<std::string>& drivers) {
    const bool native = kind != nbx::meta_type::sql_server_2000;
    if (native) {
        const std::string prefix = "SQL Server Native Client ";
        for (const std::string& d : drivers)
            if (d.compare(0, prefix.size(), prefix) == 0) return d;
        for (const std::string& d : drivers)
            if (d == "SQL Native Client") return d;
    }
    for (const std::string& d : drivers)
        if (d == "SQL Server") return d;
    return {};
}

}  // namespace

std::string buildConnectionString(const ConnectionInputs& in, const std::vector<std::string>& drivers) {
    const std::uint32_t kind = in.kind;
    const std::string& server = in.server;
    if (nbx::NBXDatabaseAccess::isAccessDatabase(kind)) {
        std::string text = "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + oledbPlainOrQuoted(server) + ";";
        if (!in.password.empty()) text += "Jet OLEDB:Database Password=" + oledbQuotedValue(in.password, '"') + ";";
        return text;
    }
    if (nbx::NBXDatabaseSQLServer::isSQLServerCE(kind)) {
        std::string text = std::string("Provider=Microsoft.SQLSERVER.CE.OLEDB.") + (kind == 253 ? "3.0" : "3.6") +
                           ";Data Source=" + oledbPlainOrQuoted(server) + ";";
        if (!in.password.empty()) text += "SSCE:Database Password=" + oledbQuotedValue(in.password, '\'') + ";";
        return text;
    }
    const bool sqlServer = nbx::NBXDatabaseSQLServer::isSQLServerDatabase(kind);
    if (in.dataSource) {
        if (!sqlServer || !in.windowsAuth) return server;
        std::string text = server.find('=') == std::string::npos ? dbf::odbc_attribute("DSN", server) : server;
        appendConnectionAttribute(text, "Trusted_Connection=yes");
        return text;
    }
    // A connection string typed by the user is the user's own.
    if (!sqlServer || server.find('=') != std::string::npos) return server;
    std::string text;
    const std::size_t slash = server.rfind('\\');
    if (slash == std::string::npos) {
        text = dbf::odbc_attribute("SERVER", server) + ";";
    } else {
        text = dbf::odbc_attribute("SERVER", server.substr(0, slash)) + ";" +
               dbf::odbc_attribute("DATABASE", server.substr(slash + 1)) + ";";
    }
    const std::string driver = chooseSqlServerDriver(kind, drivers);
    if (!driver.empty()) text = dbf::odbc_attribute("DRIVER", driver) + ";" + text;
    if (in.windowsAuth) {
        appendConnectionAttribute(text, "Trusted_Connection=yes");
    } else if (endsWithChar(text, ';')) {
        text.pop_back();  // the connection layer adds the login after a ";" of its own
    }
    return text;
}

int portToAdd(const std::string& server, int port) {
    if (port == -1 || server.find('=') == std::string::npos) return port;
    // The keys of the attributes: a braced value is read to its closing
    // brace, so that a ";" inside it starts no attribute.
    std::size_t at = 0;
    while (at < server.size()) {
        const std::size_t equals = server.find('=', at);
        if (equals == std::string::npos) break;
        std::string key = server.substr(at, equals - at);
        key.erase(0, key.find_first_not_of(" \t"));
        key.erase(key.find_last_not_of(" \t") + 1);
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (key == "PORT") return -1;
        std::size_t i = server.find_first_not_of(" \t", equals + 1);
        if (i != std::string::npos && server[i] == '{') {
            for (++i; i < server.size(); ++i) {
                if (server[i] != '}') continue;
                if (i + 1 < server.size() && server[i + 1] == '}') {
                    ++i;
                    continue;
                }
                break;
            }
        }
        const std::size_t end = i == std::string::npos ? std::string::npos : server.find(';', i);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return port;
}

void splitOracleRole(std::string& user, std::string& role, std::uint32_t kind) {
    if (!nbx::NBXDatabaseOracle::isOracleDatabase(kind)) return;
    role.clear();
    // Words at blanks; a punctuation character is a word of its own.
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (const char c : user) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isspace(u) != 0) {
            flush();
        } else if (std::ispunct(u) != 0 && c != '_' && c != '$' && c != '#') {
            flush();
            words.emplace_back(1, c);
        } else {
            word += c;
        }
    }
    flush();
    bool roleForm = false;
    std::vector<std::string> kept;
    for (const std::string& w : words) {
        std::string lower = w;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower == "as") roleForm = true;
        else kept.push_back(w);
    }
    if (roleForm && kept.size() >= 2) {
        user = kept[0];
        role = kept[1];
    }
}

DatabaseLoginForm::DatabaseLoginForm(const opf::model* model, QWidget* parent) : QWidget(parent), model_(model) {
    form_ = new QFormLayout(this);
    form_->setContentsMargins(0, 0, 0, 0);
    databases_ = new QComboBox(this);
    databases_->setObjectName("databaseCombo");
    for (const opf::meta_object* meta : opf::framework::instance().meta_model().meta_object_list()) {
        const std::uint32_t kind = meta->id();
        if (!nbx::NBXDatabase::isDatabaseObject(kind)) continue;
        const std::string name = nbx::NBXDatabase::databaseName(kind);
        if (!name.empty()) databases_->addItem(QString::fromStdString(name), kind);
    }
    databases_->model()->sort(0);
    const std::uint32_t modelKind = model != nullptr ? nbx::NBXModel::databaseType(const_cast<opf::model*>(model)) : 0;
    databases_->setCurrentIndex(std::max(0, databases_->findData(modelKind)));

    server_ = new QComboBox(this);
    server_->setObjectName("serverCombo");
    server_->setEditable(true);
    server_->setInsertPolicy(QComboBox::NoInsert);
    server_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A saved connection string may be long: the box takes the width the
    // page gives it, not its longest entry's (which would widen the sheet).
    server_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    server_->setMinimumContentsLength(24);
    browse_ = new QPushButton("...", this);
    browse_->setObjectName("browseButton");
    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(server_, 1);
    serverRow->addWidget(browse_);
    hint_ = new QLabel(this);
    hint_->setObjectName("connectHint");
    hint_->setWordWrap(true);

    auto* authentication = new QGroupBox("Authentication Type", this);
    windows_ = new QRadioButton("&Windows", authentication);
    windows_->setObjectName("windowsButton");
    databaseLogin_ = new QRadioButton("Databas&e", authentication);
    databaseLogin_->setObjectName("databaseButton");
    databaseLogin_->setChecked(true);
    auto* authLayout = new QHBoxLayout(authentication);
    authLayout->addWidget(windows_);
    authLayout->addWidget(databaseLogin_);
    authLayout->addStretch(1);

    user_ = new QLineEdit(this);
    user_->setObjectName("userEdit");
    password_ = new QLineEdit(this);
    password_->setObjectName("passwordEdit");
    password_->setEchoMode(QLineEdit::Password);
    savePassword_ = new QCheckBox("&Save Password", this);
    savePassword_->setObjectName("savePassword");
    port_ = new QLineEdit(this);
    port_->setObjectName("portEdit");

    form_->addRow("&Database:", databases_);
    auto* serverLabel = new QLabel("&Server:", this);
    serverLabel->setBuddy(server_);
    form_->addRow(serverLabel, serverRow);
    form_->addRow(QString(), hint_);
    form_->addRow(authentication);
    form_->addRow("&User:", user_);
    form_->addRow("&Password:", password_);
    form_->addRow(QString(), savePassword_);
    form_->addRow("&Port:", port_);

    connect(databases_, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
    connect(server_, &QComboBox::activated, this, [this](int index) { historyChosen(index); });
    connect(windows_, &QRadioButton::toggled, this, [this] { enableLogin(); });
    connect(browse_, &QPushButton::clicked, this, [this] { browseForFile(); });
    kindChanged();
}

std::uint32_t DatabaseLoginForm::chosenKind() const { return databases_->currentData().toUInt(); }

QString DatabaseLoginForm::keptLocation() const {
    return QString::fromStdString(dbf::odbc_without_password(server_->currentText().trimmed().toStdString()));
}

void DatabaseLoginForm::kindChanged() {
    const std::uint32_t kind = chosenKind();
    if (!nbx::NBXDatabase::supportsExternalAuthentication(kind)) databaseLogin_->setChecked(true);
    hint_->setText(QString::fromStdString(nbx::NBXDatabase::connectHint(kind)));
    hint_->setVisible(!hint_->text().isEmpty());
    fillHistory();
    const shell::ConnectionEntry offered = shell::SavedConnections::defaultConnection(kind, model_);
    (offered.windowsAuth && nbx::NBXDatabase::supportsExternalAuthentication(kind) ? windows_ : databaseLogin_)
        ->setChecked(true);
    if (!offered.isEmpty()) {
        showConnection(offered);
    } else {
        server_->setEditText(QString());
        user_->clear();
        password_->clear();
        savePassword_->setChecked(false);
        user_->setFocus();
    }
    port_->clear();
    if (nbx::NBXDatabase::supportsPortsConnection(kind))
        port_->setText(QString::number(offered.port != -1 ? offered.port
                                                          : nbx::NBXDatabase::defaultPortsConnection(kind)));
    enableLogin();
}

void DatabaseLoginForm::enableLogin() {
    const std::uint32_t kind = chosenKind();
    const bool login = kind != 0 && !windows_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(user_), static_cast<QWidget*>(password_),
                       static_cast<QWidget*>(savePassword_)})
        w->setEnabled(login);
    for (QWidget* w : {static_cast<QWidget*>(user_), static_cast<QWidget*>(password_)})
        if (QWidget* label = form_->labelForField(w)) label->setEnabled(login);
    windows_->setEnabled(nbx::NBXDatabase::supportsExternalAuthentication(kind));
    const bool file = isFileDatabaseKind(kind);
    const bool port = !file && nbx::NBXDatabase::supportsPortsConnection(kind) && !nbx::NBXDatabase::usesODBC(kind);
    form_->setRowVisible(port_, port);
    port_->setEnabled(port);
    browse_->setVisible(file);
    if (file) {
        user_->setEnabled(false);
        if (QWidget* label = form_->labelForField(user_)) label->setEnabled(false);
    }
}

void DatabaseLoginForm::fillHistory() {
    const std::uint32_t kind = chosenKind();
    server_->clear();
    // The list holds texts only: a saved connection's password stays in the keyring until chosen.
    const auto add = [this](const shell::ConnectionEntry& entry, int index) {
        server_->addItem(entry.userName.isEmpty() ? entry.location : entry.location + "/" + entry.userName);
        server_->setItemData(server_->count() - 1, static_cast<int>(ServerHistoryItem::saved), kServerItemKind);
        server_->setItemData(server_->count() - 1, index, kServerItemEntry);
    };
    shell::ConnectionEntry own;
    std::uint32_t ownKind = 0;
    const bool modelOffers =
        shell::ReadDefaultConnectionInfo(model_, own, ownKind) && ownKind == kind && !own.isEmpty();
    if (modelOffers) add(own, -1);
    const std::vector<shell::ConnectionEntry> saved = shell::SavedConnections::load(kind);
    for (std::size_t i = 0; i < saved.size(); ++i)
        if (!modelOffers || saved[i].location != own.location || saved[i].userName != own.userName)
            add(saved[i], static_cast<int>(i));
    if (!saved.empty()) {
        server_->addItem(kClearRecentlyUsedItem);
        server_->setItemData(server_->count() - 1, static_cast<int>(ServerHistoryItem::clear), kServerItemKind);
    }
    if (nbx::NBXDatabase::usesODBC(kind)) {
        std::vector<std::string> sources = dbf::odbc_database::odbc_data_sources();
        std::sort(sources.begin(), sources.end());
        for (const std::string& name : sources) {
            server_->addItem(QString::fromStdString(name));
            server_->setItemData(server_->count() - 1, static_cast<int>(ServerHistoryItem::dataSource), kServerItemKind);
        }
    }
}

void DatabaseLoginForm::historyChosen(int index) {
    if (index < 0) return;
    const auto kind = static_cast<ServerHistoryItem>(server_->itemData(index, kServerItemKind).toInt());
    if (kind == ServerHistoryItem::dataSource) return;  // the name stays in the box as it is
    if (kind == ServerHistoryItem::clear) {
        shell::SavedConnections::clear(chosenKind());
        fillHistory();
        server_->setCurrentIndex(-1);
        server_->setEditText(QString());
        return;
    }
    const int entry = server_->itemData(index, kServerItemEntry).toInt();
    shell::ConnectionEntry shown;
    std::uint32_t ownKind = 0;
    if (entry < 0) {
        if (!shell::ReadDefaultConnectionInfo(model_, shown, ownKind)) return;
    } else {
        const std::vector<shell::ConnectionEntry> saved = shell::SavedConnections::load(chosenKind());
        if (entry >= static_cast<int>(saved.size())) return;
        shown = saved[static_cast<std::size_t>(entry)];
    }
    showConnection(shown);
    if (shown.port != -1 && nbx::NBXDatabase::supportsPortsConnection(chosenKind()))
        port_->setText(QString::number(shown.port));
}

void DatabaseLoginForm::showConnection(const shell::ConnectionEntry& entry) {
    const bool windows = entry.windowsAuth && nbx::NBXDatabase::supportsExternalAuthentication(chosenKind());
    (windows ? windows_ : databaseLogin_)->setChecked(true);
    server_->setEditText(entry.location);
    user_->setText(entry.userName);
    password_->setText(entry.password);
    savePassword_->setChecked(!entry.password.isEmpty() && !windows);
    if (!windows) password_->setFocus();
    enableLogin();
}

void DatabaseLoginForm::browseForFile() {
    const std::uint32_t kind = chosenKind();
    const bool access = nbx::NBXDatabaseAccess::isAccessDatabase(kind);
    const QString path = shell::promptForFile(
        this, {"databaseFile",
               "Open",
               access ? QStringList{"Access Database Files (*.accdb)", "Access Database Files (*.mdb)"}
                      : QStringList{"SQL Server Compact Files (*.sdf)"},
               QString(),
               false,
               {}});
    if (!path.isEmpty()) server_->setEditText(path);
}

bool DatabaseLoginForm::portValue(int& port) const {
    port = -1;
    if (!port_->isEnabled() || windows_->isChecked()) return true;
    const QString text = port_->text().trimmed();
    if (text.isEmpty()) return true;
    bool number = false;
    const int value = text.toInt(&number);
    if (!number || value < 1 || value > 65535) {
        shell::showMessage(QMessageBox::Warning, "The port must be a number from 1 to 65535.");
        return false;
    }
    port = value;
    return true;
}

std::unique_ptr<dbf::database> DatabaseLoginForm::openConnection() const {
    const std::uint32_t kind = chosenKind();
    if (kind == 0) return nullptr;
    int port = -1;
    if (!portValue(port)) return nullptr;
    ConnectionInputs inputs;
    inputs.kind = kind;
    inputs.server = server_->currentText().trimmed().toStdString();
    inputs.windowsAuth = windows_->isChecked();
    if (!inputs.windowsAuth) {
        inputs.user = user_->text().toStdString();
        inputs.password = password_->text().toStdString();
    }
    const int chosen = server_->findText(server_->currentText(), Qt::MatchExactly);
    inputs.dataSource = chosen >= 0 && static_cast<ServerHistoryItem>(server_->itemData(chosen, kServerItemKind).toInt()) ==
                                           ServerHistoryItem::dataSource;
    std::vector<std::string> drivers;
    if (nbx::NBXDatabaseSQLServer::isSQLServerDatabase(kind) && !inputs.dataSource)
        drivers = dbf::odbc_database::odbc_drivers();
    const std::string connectionString = buildConnectionString(inputs, drivers);
    port = portToAdd(inputs.server, port);

    dbf::database* made = nullptr;
    if (!nbx::NBXDBFInterfaces::loadDBConnectInterface(kind, made) || made == nullptr) {
        shell::showMessage(QMessageBox::Warning, "Database Client Library not found!");
        shell::showMessage(QMessageBox::Warning,
                           "Database Connection Error: Could not load the database client library.");
        return nullptr;
    }
    std::unique_ptr<dbf::database> connection(made);
    bool connected = false;
    if (inputs.windowsAuth) {
        connected = connection->integrated_connect(connectionString);
    } else {
        std::string role;
        splitOracleRole(inputs.user, role, kind);
        // The file kinds carry their password in the string; the others get
        // the user and the password from the connection layer, each quoted.
        const bool file = isFileDatabaseKind(kind);
        connected = inputs.user.empty() && inputs.password.empty() && port == -1
                        ? connection->integrated_connect(connectionString)
                        : connection->connect(file ? std::string() : inputs.user,
                                              file ? std::string() : inputs.password, connectionString, role, port);
    }
    if (!connected) {
        shell::showMessage(QMessageBox::Warning,
                           "Database Connection Error: " + QString::fromStdString(connection->last_error()));
        return nullptr;
    }
    return connection;
}

void DatabaseLoginForm::remember() const {
    const std::uint32_t kind = chosenKind();
    shell::ConnectionEntry entry;
    entry.accessUsing = 2;
    // A password typed into the connection string is used for this
    // connection only: the saved connections never show it.
    entry.location = keptLocation();
    entry.windowsAuth = windows_->isChecked();
    if (!entry.windowsAuth) entry.userName = user_->text();
    // The password goes to the keyring only, and only when the user asks.
    if (savePassword_->isChecked() && !entry.windowsAuth) entry.password = password_->text();
    int port = -1;
    if (port_->isEnabled() && !entry.windowsAuth) {
        bool number = false;
        const int value = port_->text().trimmed().toInt(&number);
        if (number && value >= 1 && value <= 65535) port = value;
    }
    entry.port = port;
    shell::setDefaultDatabaseType(kind);
    shell::SavedConnections::add(kind, entry);
}

}  // namespace qm::wizards
