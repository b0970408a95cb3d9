#pragma once
// ENGINE_ASSERT(condition, message) guards what holds by construction: a
// reference that is set when it is dereferenced, a world to act in, one
// registration per component type, an index inside its table. It is on in the debug and asan builds (ENGINE_ASSERTS)
// and costs nothing in release. Content errors are not assertions: they stay load errors with messages that name the
// file and field.

namespace engine {

/// Writes the failed condition with its place to standard error and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#if defined(ENGINE_ASSERTS) && ENGINE_ASSERTS
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define ENGINE_ASSERT(condition, message) static_cast<void>(0)
#endif
