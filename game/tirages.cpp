/*
 * Defines the storage, shared by all Tirages objects, that glibc builds need.
 */
#include "game/tirages.h"

#ifdef __GLIBC__
random_data Tirages::emprunt;
char Tirages::etatInterim[128];
char Tirages::etatRepos[128];
bool Tirages::pasAPas;
#endif
