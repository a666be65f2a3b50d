// The live connection over unixODBC's wide calls.

#include "dbf/database.h"

#include <algorithm>
#include <cctype>

#include "odbc_text.h"

namespace dbf {
namespace {

using odbc::to_utf16;
using odbc::to_utf8;
using odbc::wide;

bool succeeded(SQLRETURN answer) { return answer == SQL_SUCCESS || answer == SQL_SUCCESS_WITH_INFO; }

// The diagnostics of a handle, one "[SQLSTATE] text" line each.
std::string diagnostics(SQLSMALLINT handle_type, SQLHANDLE handle) {
    std::string text;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN answer = SQLGetDiagRecW(handle_type, handle, record, state, &native, message,
                                                static_cast<SQLSMALLINT>(std::size(message)), &length);
        if (!succeeded(answer)) break;
        const std::size_t kept =
            std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)), std::size(message) - 1);
        if (!text.empty()) text += '\n';
        text += "[" + to_utf8(state, 5) + "] " + to_utf8(message, kept);
    }
    return text;
}

// Empties a text that held a secret so that its bytes do not linger.
template <typename Text>
void wipe(Text& text) {
    std::fill(text.begin(), text.end(), typename Text::value_type{});
    text.clear();
}

std::vector<std::string> sorted_unique(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Every row of an executed statement, its values read in pieces so that
// long texts (a view's query, a routine's body) arrive whole.
bool fetch_rows(SQLHSTMT handle, std::vector<odbc_row>& rows, std::string& error) {
    SQLSMALLINT columns = 0;
    if (!succeeded(SQLNumResultCols(handle, &columns))) {
        error = diagnostics(SQL_HANDLE_STMT, handle);
        return false;
    }
    if (columns <= 0) return true;
    std::vector<SQLWCHAR> buffer(4096);
    for (;;) {
        const SQLRETURN fetched = SQLFetch(handle);
        if (fetched == SQL_NO_DATA) return true;
        if (!succeeded(fetched)) {
            error = diagnostics(SQL_HANDLE_STMT, handle);
            return false;
        }
        odbc_row row(static_cast<std::size_t>(columns));
        for (SQLSMALLINT c = 1; c <= columns; ++c) {
            std::u16string value;
            bool null = false;
            for (;;) {
                SQLLEN indicator = 0;
                const SQLRETURN got = SQLGetData(handle, static_cast<SQLUSMALLINT>(c), SQL_C_WCHAR, buffer.data(),
                                                 static_cast<SQLLEN>(buffer.size() * sizeof(SQLWCHAR)), &indicator);
                if (got == SQL_NO_DATA) break;
                if (!succeeded(got)) {
                    error = diagnostics(SQL_HANDLE_STMT, handle);
                    return false;
                }
                if (indicator == SQL_NULL_DATA) {
                    null = true;
                    break;
                }
                // A piece fills the buffer but for its terminator unless it is the last.
                const std::size_t room = buffer.size() - 1;
                const std::size_t piece = (indicator == SQL_NO_TOTAL || indicator < 0 ||
                                           static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR) > room)
                                              ? room
                                              : static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR);
                value.append(reinterpret_cast<const char16_t*>(buffer.data()), piece);
                if (got == SQL_SUCCESS) break;
            }
            if (!null) row[static_cast<std::size_t>(c - 1)] = to_utf8(value);
        }
        rows.push_back(std::move(row));
    }
}

}  // namespace

// A statement handle freed whichever way its use ends.
struct database::statement {
    SQLHSTMT handle = SQL_NULL_HSTMT;
    statement() = default;
    statement(const statement&) = delete;
    statement& operator=(const statement&) = delete;
    ~statement() {
        if (handle != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, handle);
    }
};

struct database::handles {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    bool connected = false;

    ~handles() { release(); }
    void release() {
        if (connected) SQLDisconnect(connection);
        connected = false;
        if (connection != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, connection);
        connection = SQL_NULL_HDBC;
        if (environment != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, environment);
        environment = SQL_NULL_HENV;
    }
};

namespace {

// The names a driver-manager list answers, one call a name: `next` fetches
// one into (name, its capacity, its length, direction) and answers its result.
template <typename Next>
std::vector<std::string> driver_manager_list(Next next) {
    std::vector<std::string> names;
    SQLHENV environment = SQL_NULL_HENV;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) return names;
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLWCHAR name[512];
    constexpr auto capacity = static_cast<SQLSMALLINT>(std::size(name));
    SQLSMALLINT length = 0;
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST; succeeded(next(environment, direction, name, capacity, &length));
         direction = SQL_FETCH_NEXT) {
        names.push_back(to_utf8(name, static_cast<std::size_t>(std::clamp<SQLSMALLINT>(length, 0, capacity - 1))));
    }
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return names;
}

}  // namespace

std::vector<std::string> odbc_database::odbc_drivers() {
    return driver_manager_list(
        [](SQLHENV environment, SQLUSMALLINT direction, SQLWCHAR* name, SQLSMALLINT capacity, SQLSMALLINT* length) {
            SQLWCHAR attributes[2048];
            SQLSMALLINT attributes_length = 0;
            return SQLDriversW(environment, direction, name, capacity, length, attributes,
                               static_cast<SQLSMALLINT>(std::size(attributes)), &attributes_length);
        });
}

std::vector<std::string> odbc_database::odbc_data_sources() {
    return sorted_unique(driver_manager_list(
        [](SQLHENV environment, SQLUSMALLINT direction, SQLWCHAR* name, SQLSMALLINT capacity, SQLSMALLINT* length) {
            SQLWCHAR description[1024];
            SQLSMALLINT description_length = 0;
            return SQLDataSourcesW(environment, direction, name, capacity, length, description,
                                   static_cast<SQLSMALLINT>(std::size(description)), &description_length);
        }));
}

std::string odbc_attribute(const std::string& key, const std::string& value) {
    // The drivers take a braced value as it stands, braces and all, except
    // for the password, so a value is braced when it must be: a password
    // always, any other value when it holds what could end the attribute or
    // open another (a driver then refuses the braced name instead of reading
    // a second attribute out of it).
    const bool password = key.size() == 3 && std::toupper(static_cast<unsigned char>(key[0])) == 'P' &&
                          std::toupper(static_cast<unsigned char>(key[1])) == 'W' &&
                          std::toupper(static_cast<unsigned char>(key[2])) == 'D';
    const bool blank_edge = !value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) != 0 ||
                                               std::isspace(static_cast<unsigned char>(value.back())) != 0);
    if (!password && !blank_edge && value.find_first_of(";{}") == std::string::npos) return key + "=" + value;
    std::string text = key + "={";
    for (const char c : value) {
        text += c;
        if (c == '}') text += '}';
    }
    return text + "}";
}

std::string odbc_without_password(const std::string& connection) {
    auto is_password = [](std::string key) {
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.front())) != 0) key.erase(key.begin());
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back())) != 0) key.pop_back();
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return key == "PWD" || key == "PASSWORD";
    };
    std::string kept;
    std::size_t at = 0;
    while (at < connection.size()) {
        // One attribute: its key up to "=", its value up to the next ";"
        // outside braces.
        std::size_t end = at;
        const std::size_t equals = connection.find('=', at);
        const std::size_t semicolon = connection.find(';', at);
        if (equals == std::string::npos || (semicolon != std::string::npos && semicolon < equals)) {
            end = semicolon == std::string::npos ? connection.size() : semicolon;
        } else {
            std::size_t value = equals + 1;
            while (value < connection.size() && std::isspace(static_cast<unsigned char>(connection[value])) != 0)
                ++value;
            end = value;
            if (end < connection.size() && connection[end] == '{') {
                ++end;
                while (end < connection.size()) {
                    if (connection[end] == '}') {
                        if (end + 1 < connection.size() && connection[end + 1] == '}') {
                            end += 2;
                            continue;
                        }
                        ++end;
                        break;
                    }
                    ++end;
                }
            }
            end = std::min(connection.find(';', end), connection.size());
        }
        const std::string attribute = connection.substr(at, end - at);
        const bool password = equals != std::string::npos && equals < end && is_password(connection.substr(at, equals - at));
        if (!password && !attribute.empty()) kept += (kept.empty() ? "" : ";") + attribute;
        at = end + 1;
    }
    return kept;
}

database::database(std::uint32_t kind, std::string storage_query)
    : handles_(std::make_unique<handles>()), kind_(kind), storage_query_(std::move(storage_query)) {}

database::~database() = default;

std::string odbc_login(const std::string& connection, const std::string& user, const std::string& password,
                       int port) {
    std::string text = connection.find('=') != std::string::npos ? connection : odbc_attribute("DSN", connection);
    if (!user.empty()) text += ";" + odbc_attribute("UID", user);
    if (!password.empty()) text += ";" + odbc_attribute("PWD", password);
    if (port != -1) text += ";" + odbc_attribute("PORT", std::to_string(port));
    return text;
}

bool database::connect(const std::string& user, const std::string& password, const std::string& connection,
                       const std::string& role, int port) {
    if (!role.empty()) {
        disconnect();
        last_error_ = "The connection takes no role: log in as the user the role is granted to.";
        return false;
    }
    std::string text = odbc_login(connection, user, password, port);
    const bool done = open(text);
    wipe(text);
    return done;
}

bool database::integrated_connect(const std::string& connection) {
    return open(connection.find('=') != std::string::npos ? connection : odbc_attribute("DSN", connection));
}

bool database::open(const std::string& connection_string) {
    disconnect();
    last_error_.clear();
    handles& h = *handles_;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h.environment))) {
        last_error_ = "The ODBC driver manager could not be started.";
        return false;
    }
    SQLSetEnvAttr(h.environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, h.environment, &h.connection))) {
        last_error_ = diagnostics(SQL_HANDLE_ENV, h.environment);
        h.release();
        return false;
    }
    // A server that does not answer is given up after a while rather than waited for.
    SQLSetConnectAttrW(h.connection, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(30), 0);
    std::u16string text = to_utf16(connection_string);
    SQLWCHAR completed[1024];
    SQLSMALLINT completed_length = 0;
    const SQLRETURN answer =
        SQLDriverConnectW(h.connection, nullptr, wide(text), static_cast<SQLSMALLINT>(text.size()), completed,
                          static_cast<SQLSMALLINT>(std::size(completed)), &completed_length, SQL_DRIVER_NOPROMPT);
    wipe(text);
    // The completed string repeats the password: it is not kept.
    std::fill(std::begin(completed), std::end(completed), SQLWCHAR{});
    if (!succeeded(answer)) {
        last_error_ = diagnostics(SQL_HANDLE_DBC, h.connection);
        if (last_error_.empty()) last_error_ = "The driver refused the connection without saying why.";
        h.release();
        return false;
    }
    h.connected = true;
    return true;
}

void database::disconnect() { handles_->release(); }

bool database::is_connected() const { return handles_->connected; }

std::string database::user_name() const {
    if (!handles_->connected) return {};
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0;
    if (!succeeded(SQLGetInfoW(handles_->connection, SQL_USER_NAME, name, sizeof(name), &length))) return {};
    return to_utf8(name,
                   std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)) / sizeof(SQLWCHAR),
                                         std::size(name) - 1));
}

const std::string& database::last_error() const { return last_error_; }

bool database::new_statement(statement& s) {
    if (!handles_->connected) {
        last_error_ = "Not connected to a database.";
        return false;
    }
    if (succeeded(SQLAllocHandle(SQL_HANDLE_STMT, handles_->connection, &s.handle))) return true;
    last_error_ = diagnostics(SQL_HANDLE_DBC, handles_->connection);
    return false;
}

std::uint32_t database::database_type() const { return kind_; }

bool database::catalog_list(int which, std::vector<std::string>& names) {
    names.clear();
    statement s;
    if (!new_statement(s)) return false;
    std::u16string all = u"%";
    std::u16string none;
    // The catalog functions' special forms: every catalog, or every schema.
    const SQLRETURN answer =
        which == 1 ? SQLTablesW(s.handle, wide(all), SQL_NTS, wide(none), 0, wide(none), 0, wide(none), 0)
                   : SQLTablesW(s.handle, wide(none), 0, wide(all), SQL_NTS, wide(none), 0, wide(none), 0);
    std::vector<odbc_row> rows;
    if (!succeeded(answer) || !fetch_rows(s.handle, rows, last_error_)) {
        if (!succeeded(answer)) last_error_ = diagnostics(SQL_HANDLE_STMT, s.handle);
        return false;
    }
    const std::size_t column = which == 1 ? 0 : 1;
    for (const odbc_row& row : rows)
        if (row.size() > column && row[column] && !row[column]->empty()) names.push_back(*row[column]);
    names = sorted_unique(std::move(names));
    last_error_.clear();
    return true;
}

bool database::owners(std::vector<std::string>& names) { return catalog_list(2, names); }

bool database::catalogs(std::vector<std::string>& names) { return catalog_list(1, names); }

bool database::storage_objects(std::vector<std::string>& names) {
    names.clear();
    if (storage_query_.empty()) {
        if (is_connected()) return true;
        last_error_ = "Not connected to a database.";
        return false;
    }
    std::vector<odbc_row> rows;
    if (!query(storage_query_, {}, rows)) return false;
    for (const odbc_row& row : rows)
        if (!row.empty() && row[0]) names.push_back(*row[0]);
    names = sorted_unique(std::move(names));
    return true;
}

bool database::query(const std::string& sql, const std::vector<std::optional<std::string>>& parameters,
                     std::vector<odbc_row>& rows) {
    rows.clear();
    statement s;
    if (!new_statement(s)) return false;
    std::u16string text = to_utf16(sql);
    if (!succeeded(SQLPrepareW(s.handle, wide(text), static_cast<SQLINTEGER>(text.size())))) {
        last_error_ = diagnostics(SQL_HANDLE_STMT, s.handle);
        return false;
    }
    // The bound texts and their lengths stay where they are until the statement has run.
    std::vector<std::u16string> values(parameters.size());
    std::vector<SQLLEN> lengths(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i]) {
            values[i] = to_utf16(*parameters[i]);
            lengths[i] = static_cast<SQLLEN>(values[i].size() * sizeof(SQLWCHAR));
        } else {
            lengths[i] = SQL_NULL_DATA;
        }
        values[i].push_back(u'\0');
        const SQLULEN size = std::max<SQLULEN>(1, values[i].size() - 1);
        if (!succeeded(SQLBindParameter(s.handle, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR,
                                        SQL_WVARCHAR, size, 0, wide(values[i]),
                                        static_cast<SQLLEN>(values[i].size() * sizeof(SQLWCHAR)), &lengths[i]))) {
            last_error_ = diagnostics(SQL_HANDLE_STMT, s.handle);
            return false;
        }
    }
    const SQLRETURN executed = SQLExecute(s.handle);
    if (!succeeded(executed) && executed != SQL_NO_DATA) {
        last_error_ = diagnostics(SQL_HANDLE_STMT, s.handle);
        return false;
    }
    if (!fetch_rows(s.handle, rows, last_error_)) {
        rows.clear();
        return false;
    }
    last_error_.clear();
    return true;
}

}  // namespace dbf
