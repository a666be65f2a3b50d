#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "test_servers.h"

namespace qm_testing {
namespace {

const std::vector<std::string> server_folders = {"/usr/sbin", "/usr/libexec", "/usr/local/sbin"};

// The account the server runs as: itself, unless this process is root.
std::vector<std::string> user_option() {
    if (!running_as_root()) return {};
    return {"--user=mysql"};
}

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace

mariadb_server::mariadb_server() { running_ = start(); }

std::vector<std::string> mariadb_server::client(const std::string& program) const {
    return {find_program(program), "--no-defaults", "--socket=" + folder_.file("mysqld.sock"), "--user=root"};
}

bool mariadb_server::start() {
    const std::string install = find_program("mariadb-install-db", server_folders);
    const std::string server = find_program("mariadbd", server_folders);
    if (install.empty() || server.empty() || find_program("mariadb").empty() || find_program("mariadb-admin").empty()) {
        why_not_ = "MariaDB is not installed (mariadb-install-db, mariadbd, mariadb and mariadb-admin are needed)";
        return false;
    }
    if (!folder_.create("qm-mariadb", "mysql", why_not_)) return false;
    folder_.guard(joined(client("mariadb-admin"), {"shutdown"}));

    const std::string data = folder_.file("data");
    // Each server keeps its temporary tables in its own folder: their names
    // hold the process id, which repeats between servers started in separate
    // process namespaces, and two set-ups sharing /tmp then remove each
    // other's tables and fail.
    const std::string temporary_files = "--tmpdir=" + folder_.path();
    const command_result installed = run_command(joined({install, "--no-defaults", "--datadir=" + data, temporary_files,
                                                         "--auth-root-authentication-method=normal", "--skip-test-db"},
                                                        user_option()),
                                                 "", folder_.file("install"));
    if (!installed.ok()) {
        why_not_ = "mariadb-install-db failed: " + last_lines(installed.output + installed.errors, 5);
        return false;
    }
    server_pid_ =
        start_background(joined({server, "--no-defaults", "--datadir=" + data, temporary_files,
                                 "--socket=" + folder_.file("mysqld.sock"), "--skip-networking",
                                 "--pid-file=" + folder_.file("mysqld.pid"), "--log-error=" + folder_.file("error.log"),
                                 "--innodb-buffer-pool-size=16M", "--innodb-flush-log-at-trx-commit=0"},
                                user_option()),
                         folder_.file("server.out"));
    if (server_pid_ < 0) {
        why_not_ = "cannot start " + server;
        return false;
    }
    return wait_until_ready();
}

bool mariadb_server::wait_until_ready() {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(server_pid_, &status, WNOHANG) == server_pid_) {
            server_pid_ = -1;
            why_not_ =
                "the MariaDB server ended while starting: " + last_lines(read_file(folder_.file("error.log")), 5);
            return false;
        }
        if (run_command(joined(client("mariadb"), {"-e", "CREATE DATABASE IF NOT EXISTS qm_test"}), "",
                        folder_.file("ping"))
                .ok())
            return true;
        std::this_thread::sleep_for(100ms);
    }
    why_not_ =
        "the MariaDB server did not answer within a minute: " + last_lines(read_file(folder_.file("error.log")), 5);
    return false;
}

mariadb_server::~mariadb_server() {
    if (server_pid_ < 0) return;
    if (!run_command(joined(client("mariadb-admin"), {"shutdown"}), "", folder_.file("shutdown")).ok())
        kill(server_pid_, SIGTERM);
    int status = 0;
    waitpid(server_pid_, &status, 0);
}

command_result mariadb_server::run_sql(const std::string& sql, bool keep_going) const {
    const std::string input = folder_.file("query.sql");
    std::ofstream(input, std::ios::binary | std::ios::trunc) << sql;
    std::vector<std::string> argv = joined(client("mariadb"), {"--batch", "--skip-column-names"});
    if (keep_going) argv.push_back("--force");
    argv.push_back("qm_test");
    return run_command(argv, input, folder_.file("client"));
}

}  // namespace qm_testing
