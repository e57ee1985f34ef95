// Telling the compiler which functions of the loop over the lines to build
// into it and which to keep out of it, where its own choice costs
// instructions on every line.
#pragma once

#if defined(__GNUC__)
// Kept a call, so that its registers and its size stay out of the caller.
#define DIALSHEET_NOINLINE __attribute__((noinline))
// The same for a function that seldom runs, put apart from the others.
#define DIALSHEET_RARE __attribute__((noinline, cold))
#endif

#if defined(__GNUC__) && !defined(DIALSHEET_FOR_SIZE)
// Built into each caller; left to the compiler in a build for size
// (DIALSHEET_FOR_SIZE, the Windows programs), where each copy counts more
// than its speed.
#define DIALSHEET_ALWAYS_INLINE inline __attribute__((always_inline))
// A lambda built into each place that calls it, written after its
// parameters.
#define DIALSHEET_INLINE_LAMBDA __attribute__((always_inline))
#else
#define DIALSHEET_ALWAYS_INLINE inline
#define DIALSHEET_INLINE_LAMBDA
#endif

#if !defined(__GNUC__)
#define DIALSHEET_NOINLINE
#define DIALSHEET_RARE
#endif
