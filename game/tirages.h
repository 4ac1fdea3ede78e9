// The draws of rand(), taken faster for the length of one look-ahead search.
#ifndef TIRAGES_H
#define TIRAGES_H

#include <cstdint>
#include <cstdlib>

// The draws of rand(), taken faster. glibc's rand() takes a lock around every draw, and a search
// takes hundreds of thousands; but its rand() is random() (man 3 rand). So for the length of a
// search the generator's own state array is lent to a private random_data and drawn from with
// the lock-free random_r, then handed back where it stopped: the sequence of numbers and the
// generator's state afterwards are those of as many rand() calls. Other C libraries use rand().
class Tirages {
public:
#ifdef __GLIBC__
    Tirages()
    {
        static bool pret = false;
        if (!pret) {
            // Two private state arrays: one for the global generator to hold while its own is
            // lent, one for `emprunt` to hold between searches.
            random_data jetable {};
            initstate_r(1, etatInterim, sizeof etatInterim, &jetable);
            emprunt = random_data {};
            initstate_r(1, etatRepos, sizeof etatRepos, &emprunt);
            pasAPas = !SautsConformes();
            pret = true;
        }
        // setstate() records where the global generator stands in its array and returns it.
        etatGlobal = setstate(etatInterim);
        setstate_r(etatGlobal, &emprunt);
    }
    ~Tirages()
    {
        setstate_r(etatRepos, &emprunt); // records where the draws stopped
        setstate(etatGlobal);
    }
    int Tirer()
    {
        int32_t r;
        random_r(&emprunt, &r);
        return r;
    }
    // n draws whose values nobody reads.
    void Passer(long n)
    {
        if (pasAPas || emprunt.rand_type == 0) {
            for (; n > 0; n--)
                (void)Tirer();
            return;
        }
        Avancer(emprunt, n);
    }

private:
    // random_r's step for the additive generators (every type but 0), without the call and
    // without the result: the front value takes the rear one's, then both move on, wrapping.
    static void Avancer(random_data& g, long n)
    {
        int32_t *avant = g.fptr, *arriere = g.rptr;
        for (; n > 0; n--) {
            *avant = static_cast<int32_t>(
                static_cast<uint32_t>(*avant) + static_cast<uint32_t>(*arriere));
            if (++avant >= g.end_ptr) {
                avant = g.state;
                ++arriere;
            } else if (++arriere >= g.end_ptr) {
                arriere = g.state;
            }
        }
        g.fptr = avant;
        g.rptr = arriere;
    }

    // Whether Avancer leaves a generator as random_r does, tried once on two private ones.
    static bool SautsConformes()
    {
        static char etatA[128], etatB[128];
        random_data a {}, b {};
        initstate_r(7, etatA, sizeof etatA, &a);
        initstate_r(7, etatB, sizeof etatB, &b);
        if (a.rand_type == 0)
            return false;
        int32_t r;
        for (int k = 0; k < 1000; k++)
            random_r(&a, &r);
        Avancer(b, 1000);
        for (int k = 0; k < 100; k++) {
            int32_t ra, rb;
            random_r(&a, &ra);
            random_r(&b, &rb);
            if (ra != rb)
                return false;
        }
        return true;
    }

    static random_data emprunt;
    static char etatInterim[128], etatRepos[128];
    static bool pasAPas;
    char* etatGlobal;
#else
    int Tirer() { return rand(); }
    void Passer(long n)
    {
        for (; n > 0; n--)
            (void)rand();
    }
#endif
    Tirages(const Tirages&) = delete;
    void operator=(const Tirages&) = delete;
};

// randsup: one draw whatever the operands; on equality the draw's parity decides.
inline int Superieur(Tirages& t, int un, int deux)
{
    int r = t.Tirer();
    return (r & 1) ? un > deux : un >= deux;
}

#endif
