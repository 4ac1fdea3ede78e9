// The positions of the game record, as the strong player's search knows them.
#ifndef FORT_RECORD_H
#define FORT_RECORD_H

#include <cstdint>

namespace fort {

// The key (fort_position.h) of the position part of a game record: after the four numbers of
// the move, "b<n>" for a square of side 0 and "r<n>" for side 5. 0 when the text does not read
// as ten squares of each side.
uint64_t CleDuRecord(const char* texte);

} // namespace fort

#endif
