// Settings of a virovove run taken from the environment, for tests and benchmarks.
#ifndef REGLAGES_H
#define REGLAGES_H

// Reads the environment variable nom as a decimal integer of [min, max] (min and max within
// int's range): an optional '-' or '+', then digits and nothing else (no blank, no trailing
// text; text/entier.h, Signe::PLUS_OU_MOINS). Unset: returns 1 and leaves valeur alone. Set but
// invalid (empty included): writes a message naming the variable, its value and the accepted
// range to standard error and returns 0, valeur unchanged.
int LireEntierEnv(const char* nom, long min, long max, int& valeur);

#endif
