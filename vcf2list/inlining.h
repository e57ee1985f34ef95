// Telling the compiler which functions of the loop over the lines to build
// into it and which to keep out of it, where its own choice costs
// instructions on every line.
#pragma once

#if defined(__GNUC__)
// Built into each caller.
#define DIALSHEET_ALWAYS_INLINE inline __attribute__((always_inline))
// Kept a call, so that its registers and its size stay out of the caller.
#define DIALSHEET_NOINLINE __attribute__((noinline))
// The same for a function that seldom runs, put apart from the others.
#define DIALSHEET_RARE __attribute__((noinline, cold))
// A lambda built into each place that calls it, written after its
// parameters.
#define DIALSHEET_INLINE_LAMBDA __attribute__((always_inline))
#else
#define DIALSHEET_ALWAYS_INLINE inline
#define DIALSHEET_NOINLINE
#define DIALSHEET_RARE
#define DIALSHEET_INLINE_LAMBDA
#endif
