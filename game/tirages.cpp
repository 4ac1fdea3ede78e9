#include "game/tirages.h"

#ifdef __GLIBC__
random_data Tirages::emprunt;
char Tirages::etat_interim[128];
char Tirages::etat_repos[128];
bool Tirages::pas_a_pas;
#endif
