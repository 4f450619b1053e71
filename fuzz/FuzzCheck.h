#pragma once
// What a fuzz target asserts about an input besides "no crash, no sanitizer report": a property
// that must hold for every input (a read-back value equals what was written, a message stays
// short). A failed check aborts, so libFuzzer, or the replay driver, keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

#define PLOZAR_FUZZ_CHECK(condition, what)                                                    \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s (%s)\n", __FILE__, __LINE__, \
                         what, #condition);                                                   \
            std::abort();                                                                     \
        }                                                                                     \
    } while (false)
