"""Tests of tools/browser-run on a stand-in program (program.html): what it hands the program,
what it relays and how it ends.
  browser_run_tests.py BROWSER-RUN"""
import os
import subprocess
import sys

PROGRAM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "program.html")


def run(runner, *args, environment=None, merged=False):
    result = subprocess.run(
        [runner, *args], env={**os.environ, **(environment or {})}, stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT if merged else subprocess.PIPE, text=True, timeout=120)
    return result.returncode, result.stdout, result.stderr or ""


def arguments_reach_the_program_in_order_with_their_characters(runner):
    code, out, _ = run(runner, PROGRAM, "exit", "0", "a b", "--gtest_filter=A.*:B.*", "x&y=z%",
                       "\u00e9")
    return code == 0 and out.splitlines() == ["exit", "0", "a b", "--gtest_filter=A.*:B.*",
                                              "x&y=z%", "\u00e9"]


def gtest_and_qg58_variables_reach_the_program_and_no_others(runner):
    _, _, err = run(runner, PROGRAM, "exit", "0",
                    environment={"GTEST_SHUFFLE": "1", "GTEST_FILTER": "A.*=x", "NOT_GTEST": "1",
                                 "QG58_SOAK_ACTIONS": "30", "XQG58_NOT": "1"})
    return sorted(err.splitlines()) == ["GTEST_FILTER=A.*=x", "GTEST_SHUFFLE=1",
                                        "QG58_SOAK_ACTIONS=30"]


def the_exit_code_is_the_programs(runner):
    return [run(runner, PROGRAM, "exit", code)[0] for code in ("0", "3", "1")] == [0, 3, 1]


def lines_of_both_streams_come_in_the_order_written(runner):
    code, out, _ = run(runner, PROGRAM, "interleave", merged=True)
    return code == 0 and out.splitlines() == ["line %d" % n for n in range(6)]


def each_stream_goes_to_its_own(runner):
    _, out, err = run(runner, PROGRAM, "interleave")
    return out.splitlines() == ["line 0", "line 2", "line 4"] and \
        err.splitlines() == ["line 1", "line 3", "line 5"]


def the_language_and_the_scale_factor_are_the_pages(runner):
    _, out, _ = run(runner, "--lang", "de-DE", "--device-scale-factor", "2", PROGRAM, "describe")
    _, default, _ = run(runner, PROGRAM, "describe")
    return out.splitlines() == ["de-DE", "1,5", "2"] and default.splitlines()[1:] == ["1.5", "1"]


def the_pages_requests_for_input_come_as_the_browsers_own_and_handled(runner):
    code, out, _ = run(runner, PROGRAM, "input")
    return code == 0 and out.splitlines() == [
        "acd keydown,input,keydown,input,keydown,input,input",
        "acdacd keydown,keydown,input,keydown,paste,input,keydown,paste,input",
        "acdacd mousedown,click"]


def a_crash_ends_with_1_and_its_error(runner):
    code, _, err = run(runner, PROGRAM, "crash")
    return code == 1 and "the program failed" in err and "crashed" in err


def a_program_that_does_not_end_ends_with_124_after_the_timeout(runner):
    code, _, err = run(runner, "--timeout", "3", PROGRAM, "hang")
    return code == 124 and "did not end within 3 s" in err


def a_missing_program_ends_with_2(runner):
    code, _, err = run(runner, PROGRAM + ".missing")
    return code == 2 and "no page or program" in err


CASES = [arguments_reach_the_program_in_order_with_their_characters,
         gtest_and_qg58_variables_reach_the_program_and_no_others, the_exit_code_is_the_programs,
         lines_of_both_streams_come_in_the_order_written, each_stream_goes_to_its_own,
         the_language_and_the_scale_factor_are_the_pages,
         the_pages_requests_for_input_come_as_the_browsers_own_and_handled,
         a_crash_ends_with_1_and_its_error,
         a_program_that_does_not_end_ends_with_124_after_the_timeout,
         a_missing_program_ends_with_2]


def main():
    runner = sys.argv[1]
    failed = 0
    for case in CASES:
        ok = case(runner)
        failed += not ok
        print("%s: %s" % ("ok" if ok else "FAILED", case.__name__.replace("_", " ")), flush=True)
    print("%d passed, %d failed" % (len(CASES) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
