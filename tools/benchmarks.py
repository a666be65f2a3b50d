#!/usr/bin/env python3
"""Runs the benchmark programs of a Release build and prints each figure
beside the one recorded in tools/benchmark-baseline.tsv, with the ratio.

A time or cost figure more than 1.5 times its recorded one is flagged
REGRESSION, one less than 1/1.5 of it "faster" (the other way round for a
rate, "..._per_second"); a figure that counts what
was measured (objects, tables, relations...) is flagged CHANGED when it moved
by that much either way, since the benchmark then measures something else.
The exit status is 1 when anything was flagged REGRESSION or CHANGED, or a
program failed.

  tools/benchmarks.py                   the default selection (a few minutes)
  tools/benchmarks.py --all             every benchmark of every program (long)
  tools/benchmarks.py -p nbx_model_files_benchmark -p opf_model_benchmark
                                        those programs only (default selection)
  tools/benchmarks.py --filter 'Save'   only benchmarks whose name matches
  tools/benchmarks.py --record          run, then write this run's figures
                                        into the baseline (figures not
                                        measured this time are kept)
  --runs N       run each program N times, take each figure's median
  --no-build     use the programs as they are in the build folder
  --build-dir D  the Release tree (default build-rel)
  --timeout S    seconds a program may run (default 600; with --all, longer
                 for the programs in LONG_UNDER_ALL)

The build is configured as the README's Release build and builds only the
benchmark programs, with QM_BUILD_JOBS parallel compiles (default: one per
core). The machine is shared: read a flag beside the machine's load (printed
first), and run again before believing one.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BASELINE = os.path.join(ROOT, "tools", "benchmark-baseline.tsv")
LIMIT = 1.5

# Every benchmark program, with the benchmarks the default selection runs
# (a regular expression for --benchmark_filter; None runs them all). The
# selection leaves out the largest sizes of benchmarks that also run smaller
# ones, so that the whole default run takes a few minutes.
PROGRAMS = [
    ("opf_model_benchmark", None),
    ("opf_model_file_benchmark", None),
    ("opf_model_steps_benchmark", "warm/(build|plain_build)/"),
    ("opf_copier_benchmark", "/10000$"),
    ("opf_compare_benchmark", "objects:(12500|25000)/"),
    ("nbx_meta_model_benchmark", None),
    ("nbx_model_files_benchmark", None),
    ("nbx_unique_names_benchmark", "/(1000|3000)$"),
    ("nbx_key_column_benchmark", "/1000$"),
    ("nbx_fk_migration_benchmark", "children:(250|500)$|tables:1000$|relations:2500/"),
    ("nbx_bulk_creation_benchmark", "/1000/"),
    ("qmparser_benchmark", "ViewDefinitions|CheckConstraintNames|/(8|32|128)$"),
    ("vbscript_parse_benchmark", None),
    ("vbscript_template_benchmark", None),
    ("vbscript_runtime_benchmark", "/(8|512|8192)$|^[a-zA-Z]+$"),
    ("automation_benchmarks", None),
    ("tpx_evaluation_benchmark", "PerTable"),
    ("tpx_transaction_benchmark", None),
    ("nbx_generation_order_benchmark", "/2500$"),
    ("nbx_compare_benchmark", "/1000$"),
    ("nbx_ddl_selection_benchmark", "/1000$"),
    ("nbx_diagram_drawables_benchmark", "/500$"),
    ("nbx_validation_benchmark", "/1000$"),
    ("nbx_inference_benchmark", "/1000$"),
    ("dbf_selection_benchmark", "/2500$"),
    ("dbf_generation_benchmark", "/1000/"),
    ("fe_postgresql_create_script_benchmark", "tables:1000($|/)"),
    ("re_postgresql_read_benchmark", None),
    ("re_mysql_read_benchmark", None),
    ("shell_explorer_benchmark", "/1000/"),
    ("shell_startup_benchmark", None),
    ("shell_results_benchmark", None),
    ("pages_sheet_benchmark", None),
    ("pages_children_grid_benchmark", None),
    ("page_binding_benchmark", None),
    ("diagram_links_benchmark", None),
    ("diagram_rows_benchmark", "/1000"),
    ("diagram_view_benchmark", "/1000/"),
    ("diagram_window_benchmark", "/1000(/|$)"),
    ("auto_layout_benchmark", None),
    ("explorer_tree_benchmark", None),
    ("explorer_templates_benchmark", None),
    ("explorer_diagrams_benchmark", None),
]

# Seconds a program may run under --all when no --timeout is given: the
# bulk build's 30,000-table sizes take minutes a shape.
LONG_UNDER_ALL = {"nbx_bulk_creation_benchmark": 3600}
DEFAULT_TIMEOUT = 600

# Keys of a benchmark's JSON entry that are not figures.
NOT_FIGURES = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "time_unit", "error_occurred", "error_message",
    "aggregate_name", "aggregate_unit", "label", "big_o", "rms", "complexity_n",
}
# Counters that say how much was measured rather than what it cost.
SIZE_COUNTER = re.compile(r"^(objects|tables|relations|types|actions|differing_pairs|script_bytes)$")
# Memory figures that moved by less than this are noise, whatever the ratio.
SMALL_MIB = 4.0
# Counters of work done per second: more is better.
RATE_COUNTER = re.compile(r"_per_second$")
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load_baseline(path):
    figures = {}
    if not os.path.exists(path):
        return figures
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            program, benchmark, figure, value = line.split("\t")[:4]
            figures[(program, benchmark, figure)] = float(value)
    return figures


def write_baseline(path, figures, note):
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Benchmark figures of a Release build (tools/benchmarks.py --record).\n")
        f.write("# Times in ms (real and CPU per iteration); counters as the benchmark names them.\n")
        f.write("# " + note + "\n")
        f.write("# program\tbenchmark\tfigure\tvalue\n")
        for (program, benchmark, figure), value in sorted(figures.items()):
            f.write(f"{program}\t{benchmark}\t{figure}\t{value:.6g}\n")


def build(build_dir, programs):
    jobs = os.environ.get("QM_BUILD_JOBS", str(os.cpu_count() or 1))
    configure = ["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"]
    env = dict(os.environ)
    if shutil.which("ccache"):
        configure.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
        env.update(CCACHE_BASEDIR=ROOT, CCACHE_NOHASHDIR="1")
    subprocess.run(configure, check=True, stdout=subprocess.DEVNULL, env=env)
    targets = [t for p in programs for t in ("--target", p)]
    subprocess.run(["cmake", "--build", build_dir, "-j", jobs] + targets, check=True, env=env)


def figures_of(entry):
    """The figures of one benchmark run: times in ms, then its counters."""
    unit = TO_MS.get(entry.get("time_unit", "ns"), 1e-6)
    found = {"real_ms": entry["real_time"] * unit, "cpu_ms": entry["cpu_time"] * unit}
    for key, value in entry.items():
        if key not in NOT_FIGURES and key not in ("real_time", "cpu_time") and isinstance(value, (int, float)):
            found[key] = float(value)
    return found


def run_program(path, benchmark_filter, timeout):
    """Each benchmark's figures, or an error text."""
    # The report goes to a file of its own: some programs print a table of
    # their own after the benchmarks.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        command = [path, "--benchmark_out=" + out.name, "--benchmark_out_format=json"]
        if benchmark_filter:
            command.append("--benchmark_filter=" + benchmark_filter)
        try:
            done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None, f"did not finish in {timeout} s"
        except OSError as e:
            return None, f"cannot be started ({e.strerror})"
        if done.returncode != 0:
            return None, f"ended with status {done.returncode}: {done.stderr.strip()[-300:]}"
        try:
            with open(out.name, encoding="utf-8") as f:
                report = json.load(f)
        except (OSError, json.JSONDecodeError):
            return None, "wrote no JSON report"
    results = {}
    for entry in report.get("benchmarks", []):
        if entry.get("run_type", "iteration") != "iteration":
            continue
        if entry.get("error_occurred"):
            return None, f"{entry['name']}: {entry.get('error_message', 'failed')}"
        results[entry["name"]] = figures_of(entry)
    return results, None


def judge(figure, ratio, change=0.0):
    if ratio is None:
        return "new"
    if figure.endswith("MiB") and abs(change) < SMALL_MIB:
        return ""
    if SIZE_COUNTER.match(figure):
        return "CHANGED" if ratio > LIMIT or ratio < 1 / LIMIT else ""
    if RATE_COUNTER.search(figure):
        ratio = 1 / ratio if ratio else float("inf")
    if ratio > LIMIT:
        return "REGRESSION"
    return "faster" if ratio < 1 / LIMIT else ""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("-p", "--program", action="append", help="run only this program (repeatable)")
    parser.add_argument("--filter", help="run only benchmarks whose name matches (replaces the selection)")
    parser.add_argument("--all", action="store_true", help="every benchmark, not the default selection")
    parser.add_argument("--record", action="store_true", help="write this run's figures into the baseline")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build-rel"))
    parser.add_argument("--timeout", type=int, default=None)
    parser.add_argument("--baseline", default=BASELINE)
    args = parser.parse_args()

    known = dict(PROGRAMS)
    chosen = args.program or [name for name, _ in PROGRAMS]
    unknown = [p for p in chosen if p not in known]
    if unknown:
        parser.error("unknown program(s): " + ", ".join(unknown) + "; known: " + ", ".join(known))
    if args.runs < 1:
        parser.error("--runs must be at least 1")

    if not args.no_build:
        build(args.build_dir, chosen)
    load = os.getloadavg()
    print(f"load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} on {os.cpu_count()} cores")

    baseline = load_baseline(args.baseline)
    measured = {}
    failures = []
    flagged = 0
    for program in chosen:
        path = os.path.join(args.build_dir, "bin", program)
        benchmark_filter = args.filter if args.filter else (None if args.all else known[program])
        runs = []
        started = time.monotonic()
        for _ in range(args.runs):
            timeout = args.timeout or (LONG_UNDER_ALL.get(program, DEFAULT_TIMEOUT) if args.all else DEFAULT_TIMEOUT)
            results, error = run_program(path, benchmark_filter, timeout)
            if error:
                failures.append(f"{program}: {error}")
                break
            runs.append(results)
        print(f"\n{program} ({time.monotonic() - started:.0f} s)")
        if not runs or len(runs) < args.runs:
            print(f"  FAILED: {failures[-1].split(': ', 1)[1]}")
            continue
        print(f"  {'benchmark':58} {'figure':22} {'recorded':>11} {'now':>11} {'ratio':>6}")
        for name in runs[0]:
            for figure in runs[0][name]:
                values = [r[name][figure] for r in runs if name in r and figure in r[name]]
                now = statistics.median(values)
                measured[(program, name, figure)] = now
                recorded = baseline.get((program, name, figure))
                ratio = now / recorded if recorded else None
                flag = judge(figure, ratio, now - recorded if recorded is not None else 0.0)
                if flag in ("REGRESSION", "CHANGED"):
                    flagged += 1
                shown = f"{recorded:11.4g}" if recorded is not None else f"{'-':>11}"
                ratio_text = f"{ratio:6.2f}" if ratio is not None else f"{'-':>6}"
                print(f"  {name:58} {figure:22} {shown} {now:11.4g} {ratio_text} {flag}")

    print(f"\n{len(measured)} figures, {flagged} flagged (over {LIMIT}x), {len(failures)} program(s) failed")
    for failure in failures:
        print("  failed: " + failure)
    if args.record:
        # Figures not measured this time (other programs, other selections)
        # stay as they were.
        merged = dict(baseline)
        merged.update(measured)
        note = time.strftime("%Y-%m-%d", time.gmtime()) + f", {os.cpu_count()} cores, load about {load[0]:.0f}"
        write_baseline(args.baseline, merged, "Last recorded " + note)
        print("recorded into " + os.path.relpath(args.baseline, ROOT))
    return 1 if flagged or failures else 0


if __name__ == "__main__":
    sys.exit(main())
