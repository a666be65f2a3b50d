// The command line's generation context: errors and warnings at once, one
// line each; progress only once a run has lasted, at most once an interval,
// with the step the generator announced last.

#include "ddl_progress_context.h"
#include "ddl_stderr_lines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace {

using namespace std::chrono_literals;
using time_point = std::chrono::steady_clock::time_point;

struct fake_clock {
    time_point now{};
    dbf::cli::ddl_progress_context::clock function() {
        return [this] { return now; };
    }
};

TEST(DdlProgressContext, AShortRunShowsOnlyItsErrorsAndWarnings) {
    fake_clock clock;
    std::ostringstream err;
    dbf::cli::ddl_progress_context context(nullptr, nullptr, false, err, clock.function(), 1000ms, 1000ms);
    context.write_message("Schema Generation Started on Tue Dec 15 23:00:00 2026\n ...");
    context.set_new_progress_range(10, 1);
    for (int i = 0; i < 10; ++i) {
        clock.now += 90ms;
        context.advance_progress(1);
    }
    context.write_warning("Table T: no columns\n");
    context.write_error("Table T: template error\r\n");
    EXPECT_EQ(err.str(),
              "quillmarsh-ddl: warning: Table T: no columns\nquillmarsh-ddl: error: Table T: template error\n");
    EXPECT_EQ(context.errors(), 1);
}

TEST(DdlProgressContext, ALongRunShowsItsStepAndShareAtMostOnceAnInterval) {
    fake_clock clock;
    std::ostringstream err;
    dbf::cli::ddl_progress_context context(nullptr, nullptr, false, err, clock.function(), 1000ms, 500ms);
    context.write_message("Estimating number of steps...\n");
    context.set_new_progress_range(200, 1);
    context.write_message("Generating Tables ...\n");
    for (int i = 0; i < 200; ++i) {
        clock.now += 10ms;  // two seconds in all
        context.advance_progress(1);
    }
    // Due at 1 s (step 100), then 1.5 s (150) and 2 s (200).
    EXPECT_EQ(err.str(),
              "quillmarsh-ddl: Generating Tables ... 50%\n"
              "quillmarsh-ddl: Generating Tables ... 75%\n"
              "quillmarsh-ddl: Generating Tables ... 100%\n");
    EXPECT_EQ(context.errors(), 0);
}

// The command-line tests judge stderr without the progress a slow run adds:
// the filter must drop every line the context writes as progress, and keep
// every error, warning and line of the program's own, whatever it ends with.
TEST(DdlProgressContext, TheTestsFilterDropsProgressAndKeepsEverythingElse) {
    fake_clock clock;
    std::ostringstream err;
    err << "quillmarsh-ddl: /tmp/out is no regular file\n";
    dbf::cli::ddl_progress_context context(nullptr, nullptr, false, err, clock.function(), 0ms, 0ms);
    context.write_message("Estimating number of steps...\n");  // shown without a share
    context.set_new_progress_range(3, 1);
    context.write_message("Generating Tables...\n");
    context.write_warning("Table T: 100%\n");
    context.write_error("Table T: not done ...\n");
    context.advance_progress(1);
    context.write_message("Schema Generation Finished on Tue Dec 15 23:00:00 2026 ...");
    context.advance_progress(2);
    err << "quillmarsh-ddl: the generation failed; no script written\n";
    const std::string kept =
        "quillmarsh-ddl: /tmp/out is no regular file\n"
        "quillmarsh-ddl: warning: Table T: 100%\n"
        "quillmarsh-ddl: error: Table T: not done ...\n"
        "quillmarsh-ddl: the generation failed; no script written\n";
    EXPECT_NE(err.str(), kept) << "the run shows its progress";
    EXPECT_EQ(ddlStderrWithoutProgress(err.str()), kept) << err.str();
    for (const char* line : {"quillmarsh-ddl: 101%", "quillmarsh-ddl: Tables 50%", "quillmarsh-ddl:x..."})
        EXPECT_FALSE(ddlIsProgressLine(line)) << line;
}

}  // namespace
