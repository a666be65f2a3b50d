#!/usr/bin/env python3
# What each test process of a build tree costs: runs the tests CTest knows
# (each with its environment and working folder), N at a time, and prints
# the user and system CPU seconds of each process with its children, its
# wall time and exit code, then the programs by CPU (shards summed). CTest's
# own times are wall times and grow with the machine's load; CPU seconds
# compare across runs on a shared machine.
#   tools/test-cpu.py <build folder> [-j N] [-R regex] [-E regex] [--env NAME=VALUE ...]
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

parser = argparse.ArgumentParser()
parser.add_argument("build")
parser.add_argument("-j", type=int, default=3, help="processes at a time")
parser.add_argument("-R", help="only tests whose name matches")
parser.add_argument("-E", help="no tests whose name matches")
parser.add_argument("--env", action="append", default=[], help="NAME=VALUE set for every test")
args = parser.parse_args()

listing = json.loads(subprocess.check_output(["ctest", "--show-only=json-v1"], cwd=args.build))
queue = []
for test in listing["tests"]:
    name = test["name"]
    if (args.R and not re.search(args.R, name)) or (args.E and re.search(args.E, name)):
        continue
    env, folder, verdict = dict(os.environ), args.build, {}
    for prop in test.get("properties", []):
        if prop["name"] == "ENVIRONMENT":
            env.update(kv.split("=", 1) for kv in prop["value"])
        elif prop["name"] == "WORKING_DIRECTORY":
            folder = prop["value"]
        elif prop["name"] in ("PASS_REGULAR_EXPRESSION", "FAIL_REGULAR_EXPRESSION", "WILL_FAIL"):
            verdict[prop["name"]] = prop["value"]
    env.update(kv.split("=", 1) for kv in args.env)
    queue.append((name, test["command"], env, folder, verdict))


def passed(code, output, verdict):
    """Whether CTest would count the test as passed: a pass pattern decides
    alone when there is one, a fail pattern fails it, WILL_FAIL inverts."""
    text = output.decode(errors="replace")
    if "PASS_REGULAR_EXPRESSION" in verdict:
        ok = any(re.search(p, text) for p in verdict["PASS_REGULAR_EXPRESSION"])
    else:
        ok = code == 0
    if any(re.search(p, text) for p in verdict.get("FAIL_REGULAR_EXPRESSION", [])):
        ok = False
    if verdict.get("WILL_FAIL"):
        ok = not ok
    return ok


running, programs, failed = {}, {}, 0
print("user s\tsystem s\twall s\texit\ttest")
while queue or running:
    while queue and len(running) < args.j:
        name, command, env, folder, verdict = queue.pop(0)
        # The output is kept only for the tests whose verdict reads it.
        output = tempfile.TemporaryFile() if verdict else subprocess.DEVNULL
        process = subprocess.Popen(command, env=env, cwd=folder, stdout=output,
                                   stderr=subprocess.STDOUT)
        process.returncode = 0  # reaped below, with its resource usage
        running[process.pid] = (name, time.time(), output, verdict)
    pid, status, usage = os.wait4(-1, 0)
    name, started, output, verdict = running.pop(pid)
    code = os.waitstatus_to_exitcode(status)
    text = b""
    if output is not subprocess.DEVNULL:
        output.seek(0)
        text = output.read()
        output.close()
    if not passed(code, text, verdict):
        failed += 1
        code = code or "fail"
    elif code != 0:
        code = f"{code} (passes)"
    print(f"{usage.ru_utime:.1f}\t{usage.ru_stime:.1f}\t{time.time() - started:.1f}\t{code}\t{name}", flush=True)
    program = name.split(".")[0]
    user, system = programs.get(program, (0.0, 0.0))
    programs[program] = (user + usage.ru_utime, system + usage.ru_stime)

print("\nCPU s (user + system) by program:")
for program, (user, system) in sorted(programs.items(), key=lambda p: -sum(p[1])):
    print(f"{user + system:8.1f} {user:8.1f} {system:7.1f}  {program}")
total_user = sum(u for u, _ in programs.values())
total_system = sum(s for _, s in programs.values())
print(f"{total_user + total_system:8.1f} {total_user:8.1f} {total_system:7.1f}  all; {failed} failed")
sys.exit(1 if failed else 0)
