#ifndef EXPERIENCE_H
#define EXPERIENCE_H

// Rebuilds the semantic space of the LSA toolkit from "parties.txt" in the working directory.
void EspaceSemantique();

#endif
