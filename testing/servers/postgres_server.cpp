#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "test_servers.h"

namespace qm_testing {
namespace {

// Where the server programs are: what pg_config names, else the newest
// version folder of Debian's layout. (A program of the same name on the PATH
// may be a wrapper that picks a cluster; it is not used.)
std::string postgres_bin_folder(const std::string& scratch) {
    const std::string pg_config = find_program("pg_config");
    if (!pg_config.empty()) {
        const command_result answer = run_command({pg_config, "--bindir"}, "", scratch + "/pg_config");
        std::string folder = answer.output.substr(0, answer.output.find('\n'));
        if (answer.ok() && std::filesystem::exists(folder + "/initdb")) return folder;
    }
    std::vector<std::filesystem::path> versions;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
        if (std::filesystem::exists(entry.path() / "bin" / "initdb")) versions.push_back(entry.path());
    if (versions.empty()) return {};
    std::sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.filename().string()) < std::stoi(b.filename().string());
    });
    return (versions.back() / "bin").string();
}

std::vector<std::string> postgres_server_joined(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace

postgres_server::postgres_server() { running_ = start(); }

bool postgres_server::start() {
    if (!folder_.create("qm-postgres", "postgres", why_not_)) return false;
    bin_folder_ = postgres_bin_folder(folder_.path());
    if (bin_folder_.empty()) {
        why_not_ = "PostgreSQL is not installed (no pg_config, no /usr/lib/postgresql/<version>/bin/initdb)";
        return false;
    }
    as_postgres_ = as_account("postgres");
    const std::string data = folder_.file("data");
    folder_.guard(
        postgres_server_joined(as_postgres_, {bin_folder_ + "/pg_ctl", "-D", data, "-m", "immediate", "stop"}));

    const command_result init =
        run_command(postgres_server_joined(as_postgres_, {bin_folder_ + "/initdb", "-D", data, "-A", "trust", "-U",
                                                          "postgres", "-E", "UTF8", "--locale=C", "--no-sync"}),
                    "", folder_.file("initdb"));
    if (!init.ok()) {
        why_not_ = "initdb failed: " + last_lines(init.output + init.errors, 5);
        return false;
    }
    {
        // Only the socket in our folder, no network port; durability is not needed.
        std::ofstream settings(data + "/postgresql.conf", std::ios::app);
        settings << "listen_addresses = ''\nunix_socket_directories = '" << folder_.path()
                 << "'\nfsync = off\nsynchronous_commit = off\nfull_page_writes = off\n";
        if (!settings) {
            why_not_ = "cannot write the server settings in " + data;
            return false;
        }
    }
    const std::string log = folder_.file("server.log");
    const command_result started =
        run_command(postgres_server_joined(as_postgres_,
                                           {bin_folder_ + "/pg_ctl", "-D", data, "-l", log, "-w", "-t", "60", "start"}),
                    "", folder_.file("pg_ctl"));
    if (!started.ok()) {
        why_not_ = "the PostgreSQL server did not start: " + last_lines(read_file(log) + started.errors, 5);
        return false;
    }
    return true;
}

postgres_server::~postgres_server() {
    if (running_)
        run_command(postgres_server_joined(as_postgres_, {bin_folder_ + "/pg_ctl", "-D", folder_.file("data"), "-m",
                                                          "immediate", "-w", "stop"}),
                    "", folder_.file("pg_ctl"));
}

std::string postgres_server::make_server_folder(const std::string& name) const {
    const std::string path = folder_.file(name);
    if (!run_command(postgres_server_joined(as_postgres_, {"mkdir", "-m", "700", path}), "", folder_.file("mkdir"))
             .ok())
        return {};
    return path;
}

bool postgres_server::require_password(const std::string& role, std::string& why) const {
    // The first rule that matches a connection decides: this one goes before
    // the trust rules initdb wrote.
    const std::string rules = folder_.file("data") + "/pg_hba.conf";
    const std::string quoted = "\"" + role + "\"";
    const std::string before = read_file(rules);
    {
        std::ofstream out(rules, std::ios::binary | std::ios::trunc);
        out << "local all " << quoted << " scram-sha-256\n" << before;
        if (!out) {
            why = "cannot write " + rules;
            return false;
        }
    }
    if (const command_result reloaded = run_sql("select pg_reload_conf();"); !reloaded.ok()) {
        why = "the server did not reload its access rules: " + reloaded.errors;
        return false;
    }
    // The server reads the rules again a moment later: in force once a login
    // without a password is refused.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const command_result tried =
            run_command({bin_folder_ + "/psql", "-X", "-w", "-h", folder_.path(), "-U", role, "-d", "postgres", "-c",
                         "select 1"},
                        "", folder_.file("psql_login"));
        if (!tried.ok() && tried.errors.find("password") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why = "the server still lets " + role + " in without a password";
    return false;
}

command_result postgres_server::run_sql(const std::string& sql) const { return run_sql_in("postgres", sql); }

command_result postgres_server::run_sql_in(const std::string& database, const std::string& sql) const {
    const std::string input = folder_.file("query.sql");
    std::ofstream(input, std::ios::binary | std::ios::trunc) << sql;
    return run_command({bin_folder_ + "/psql", "-X", "-q", "-A", "-t", "-w", "-v", "ON_ERROR_STOP=1", "-h",
                        folder_.path(), "-U", "postgres", "-d", database},
                       input, folder_.file("psql"));
}

}  // namespace qm_testing
