#pragma once

#include <gtest/gtest.h>

// Ends an end-to-end test as skipped where its runner cannot run: a run starts only on a machine
// with a network address, and without one the runner needs a namespace of its own.
#define TARNWICK_SKIP_UNLESS_IT_CAN_RUN(runner)                                                                        \
    if (!(runner).canRun()) {                                                                                          \
        GTEST_SKIP() << "the host name resolves to 127.0.0.1 and no namespace is available";                           \
    }
