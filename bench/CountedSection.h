// CountedSection: the instructions a benchmark's timed work executes, counted by callgrind. Run a
// benchmark program as
//   valgrind --tool=callgrind --instr-atstart=no BUILD/bin/posting_bench --benchmark_filter=...
// and only the timed work is instrumented and counted (setting up and restoring the program folder
// run at near full speed); each benchmark then runs one iteration, so the program's total is the
// count of one run of the work. Outside valgrind (or without its header) it does nothing. The
// counts are repeatable on a busy machine, where the wall times are not.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TP_COUNTED_SECTIONS 1
#endif

// Counts the work while it lives.
class CountedSection {
public:
    CountedSection() {
#ifdef TP_COUNTED_SECTIONS
        CALLGRIND_START_INSTRUMENTATION;
#endif
    }
    ~CountedSection() {
#ifdef TP_COUNTED_SECTIONS
        CALLGRIND_STOP_INSTRUMENTATION;
#endif
    }
    CountedSection(const CountedSection&) = delete;
    CountedSection& operator=(const CountedSection&) = delete;
};

// Whether the program runs under valgrind.
inline bool countedRun() {
#ifdef TP_COUNTED_SECTIONS
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// The iterations of a benchmark: `wanted`, or one under valgrind.
inline int countedIterations(int wanted) { return countedRun() ? 1 : wanted; }
