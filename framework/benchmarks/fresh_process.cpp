#include "fresh_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>

#include "model_steps.h"

namespace opf_bench {
namespace {

constexpr std::string_view step_option = "--fresh-process-step=";
constexpr std::string_view folder_option = "--sample-folder=";

std::string read_all(int fd) {
    std::string text;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

}  // namespace

step_figures run_in_fresh_process(std::string_view step, const std::string& sample_folder) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) throw std::runtime_error("no pipe for a fresh process");
    const std::string step_argument = std::string(step_option) + std::string(step);
    const std::string folder_argument = std::string(folder_option) + sample_folder;
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot start a fresh process");
    if (child == 0) {
        ::dup2(pipe_ends[1], STDOUT_FILENO);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        char* const arguments[] = {const_cast<char*>("fresh-process"), const_cast<char*>(step_argument.c_str()),
                                   const_cast<char*>(folder_argument.c_str()), nullptr};
        ::execv("/proc/self/exe", arguments);
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    const std::string answer = read_all(pipe_ends[0]);
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::istringstream fields(answer);
    step_figures figures;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !(fields >> figures.seconds >> figures.peak_mib >> figures.kib_per_object))
        throw std::runtime_error("the fresh process of step " + std::string(step) + " failed");
    return figures;
}

std::optional<int> run_step_if_asked(int argc, char** argv) {
    if (argc != 3) return std::nullopt;
    const std::string_view step_argument = argv[1];
    const std::string_view folder_argument = argv[2];
    if (!step_argument.starts_with(step_option) || !folder_argument.starts_with(folder_option)) return std::nullopt;
    try {
        const step_figures figures = run_model_step(step_argument.substr(step_option.size()),
                                                    std::string(folder_argument.substr(folder_option.size())));
        std::printf("%.9f %.6f %.6f\n", figures.seconds, figures.peak_mib, figures.kib_per_object);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

}  // namespace opf_bench
