#pragma once
// A programming error that must stop the program in every build, not only in debug builds:
// going on would index outside a list or dereference nothing. The text names the condition
// that failed, as the platform's assertion report would.

[[noreturn]] void kvAssertFailed(const char* condition, const char* file, int line);

#define KV_ASSERT(cond, text) ((cond) ? static_cast<void>(0) : kvAssertFailed(text, __FILE__, __LINE__))
