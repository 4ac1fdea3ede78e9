// Settings of a virovove run taken from the environment, for tests and benchmarks.
#ifndef REGLAGES_H
#define REGLAGES_H

// A decimal integer with an optional sign and nothing else (no blank, no trailing text), within
// [min, max]. Returns 1 and sets valeur, or 0 and leaves valeur unchanged.
int LireEntier(const char* texte, long min, long max, int& valeur);

// Reads the environment variable nom with LireEntier. Unset: returns 1 and leaves valeur alone.
// Set but invalid (empty included): writes a message naming the variable, its value and the
// accepted range to standard error and returns 0.
int LireEntierEnv(const char* nom, long min, long max, int& valeur);

#endif
