/*
 * Reports the failed condition on stderr, flushed explicitly because abort() need not flush
 * streams.
 */
#include "KvAssert.h"

#include <cstdio>
#include <cstdlib>

void kvAssertFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}
