// The C runtime's pseudo-random generator as the system was written against: values 0 to 32767
// and one state for the whole process (the C library here goes up to RAND_MAX, a far larger range).
#pragma once

#define CRT_RAND_MAX 0x7FFF

// The next value, 0 to CRT_RAND_MAX.
int CrtRand();
// Starts the sequence anew; the state before the first call is that of seed 1.
void CrtSrand(unsigned int seed);
