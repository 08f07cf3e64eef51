#pragma once
// The child side of the memory benchmark: the game with a stocked store drawn with
// software GL at one quality level; prints its resident memory and exits.
namespace bench {

/// Returns the process's exit code.
int runMemoryProbe(int quality);

} // namespace bench
