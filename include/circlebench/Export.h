// CIRCLEBENCH_API marks what the library exports. Everything else in it is
// built hidden, so that a program or another library linked beside it never
// meets its internal names.
#pragma once

#if defined(_WIN32) && defined(CIRCLEBENCH_BUILDING_DLL)
#define CIRCLEBENCH_API __declspec(dllexport)
#elif defined(_WIN32) && defined(CIRCLEBENCH_DLL)
#define CIRCLEBENCH_API __declspec(dllimport)
#elif defined(__GNUC__)
#define CIRCLEBENCH_API __attribute__((visibility("default")))
#else
#define CIRCLEBENCH_API
#endif
