// Golden traces: a whole run's trace held against the digest recorded in tests/golden/, so a
// change to the shared layers that alters one frame, one sound start or one file write of a
// program shows up. The digest keeps one hash per block of lines; a mismatch names the first block
// that differs and keeps the run's trace in the build tree to diff against an earlier build's.
//
// A change that alters traces on purpose (a new frame hash, a new sound) regenerates them with
//   UPDATE_GOLDEN_TRACES=1 ctest --preset ci -R 'WholeStage|AttractRun'
// (not a PELK_ variable: those are the stand-in PC's options, which the programs check) and the
// commit says why they changed.
#pragma once
#include <string>

// Checks `trace` against tests/golden/<name>.digest, or rewrites that digest when
// UPDATE_GOLDEN_TRACES is set. Reports through GoogleTest.
void expectGoldenTrace(const std::string& name, const std::string& trace);
