#pragma once
// Throwaway database servers for tests that run SQL on a real server: each
// starts in a fresh temporary folder, listens on a Unix socket in it and on
// no network port, and is stopped and removed when the object goes (or, if
// the test program dies, by the folder's guard). A server that cannot start
// says why, so that its tests can be skipped with that reason. Start one per
// test program: starting takes a second or more.
//
// The SQL goes to the server through its command-line client, in a file the
// client reads as its input; what the client printed comes back.

#include <sys/types.h>
#include <string>
#include <vector>

#include "process.h"
#include "server_folder.h"

namespace qm_testing {

// PostgreSQL from the installed binaries (pg_config --bindir, else the newest
// of Debian's /usr/lib/postgresql/<version>/bin). When the tests run as root,
// the server runs as the account "postgres", which PostgreSQL requires.
class postgres_server {
public:
    postgres_server();
    ~postgres_server();
    postgres_server(const postgres_server&) = delete;
    postgres_server& operator=(const postgres_server&) = delete;

    bool running() const { return running_; }
    // Why the server is not running; empty while it is.
    const std::string& why_not() const { return why_not_; }
    // Runs the SQL in the database "postgres" as its superuser, stopping at the
    // first error (exit code 3). Rows come back unaligned, one a line, without headers.
    command_result run_sql(const std::string& sql) const;
    // The same in another database of the server.
    command_result run_sql_in(const std::string& database, const std::string& sql) const;
    // A new empty folder beside the server's data that the server may write
    // (a tablespace's location); empty when it cannot be made.
    std::string make_server_folder(const std::string& name) const;
    // The folder of the server's Unix socket: what a client gives as its host.
    const std::string& socket_folder() const { return folder_.path(); }
    // From now on the role logs in with its password only (scram-sha-256),
    // while every other role is still trusted; false, with the reason, when
    // the server's access rules cannot be changed or are not yet in force.
    bool require_password(const std::string& role, std::string& why) const;

private:
    bool start();

    server_folder folder_;
    std::string bin_folder_;
    std::vector<std::string> as_postgres_;
    bool running_ = false;
    std::string why_not_;
};

// MariaDB with a root account without password, reached only through its
// socket. When the tests run as root, the server runs as the account "mysql".
// Every SQL text starts in the empty database "qm_test".
class mariadb_server {
public:
    mariadb_server();
    ~mariadb_server();
    mariadb_server(const mariadb_server&) = delete;
    mariadb_server& operator=(const mariadb_server&) = delete;

    bool running() const { return running_; }
    const std::string& why_not() const { return why_not_; }
    // Runs the SQL, stopping at the first error (exit code 1), or going on
    // after each when `keep_going`. Rows come back tab-separated, one a line,
    // without headers; each error names the line of its statement ("at line N").
    command_result run_sql(const std::string& sql, bool keep_going = false) const;
    // The server's Unix socket, the one way a client reaches it.
    std::string socket() const { return folder_.file("mysqld.sock"); }

private:
    bool start();
    bool wait_until_ready();
    std::vector<std::string> client(const std::string& program) const;

    server_folder folder_;
    pid_t server_pid_ = -1;
    bool running_ = false;
    std::string why_not_;
};

}  // namespace qm_testing
