/*
 * Computes the local and global weights of terms and maps both kinds to and from their names.
 * TermStats is filled by one add per document holding the term, then global_weight reads it with
 * the corpus size. Parsing compares against name_of, so each name is spelled in one place.
 */
#include "weighting.h"

#include <algorithm>
#include <cmath>

namespace lsa {

const char* name_of(LocalWeight weight)
{
    switch (weight) {
    case LocalWeight::tf:
        return "tf";
    case LocalWeight::log:
        return "log";
    case LocalWeight::binary:
        return "bin";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

const char* name_of(GlobalWeight weight)
{
    switch (weight) {
    case GlobalWeight::none:
        return "none";
    case GlobalWeight::idf:
        return "idf";
    case GlobalWeight::entropy:
        return "entropy";
    }
    return "?";
}

std::optional<LocalWeight> parse_local_weight(std::string_view name)
{
    for (auto w : { LocalWeight::tf, LocalWeight::log, LocalWeight::binary })
        if (name == name_of(w))
            return w;
    return std::nullopt;
}

std::optional<GlobalWeight> parse_global_weight(std::string_view name)
{
    for (auto w : { GlobalWeight::none, GlobalWeight::idf, GlobalWeight::entropy })
        if (name == name_of(w))
            return w;
    return std::nullopt;
}

double local_weight(LocalWeight weight, std::uint32_t tf)
{
    // Needed for binary, which would otherwise give 1 to an absent term.
    if (tf == 0)
        return 0;
    switch (weight) {
    case LocalWeight::tf:
        return tf;
    case LocalWeight::log:
        return std::log1p(double(tf));
    case LocalWeight::binary:
        return 1;
    }
    return 0;
}

void TermStats::add(std::uint32_t tf)
{
    ++df;
    gf += tf;
    // Skipping tf = 1 loses nothing, as log 1 = 0.
    if (tf > 1)
        tf_log_tf += tf * std::log(double(tf));
}

double global_weight(GlobalWeight weight, const TermStats& stats, std::uint64_t documents)
{
    // Also keeps the divisions by df and gf below away from zero.
    if (stats.df == 0)
        return 0;
    switch (weight) {
    case GlobalWeight::none:
        return 1;
    case GlobalWeight::idf:
        return std::log2(double(documents) / stats.df) + 1;
    case GlobalWeight::entropy: {
        if (documents <= 1)
            return 1;
        // sum_j p log p = sum_j (tf/gf)(log tf - log gf) = tf_log_tf / gf - log gf; with every
        // tf = 1 this is -log gf, so a term in all n documents gets exactly 1 - log n / log n = 0.
        double gf = double(stats.gf);
        // With tf 3 and 1 in 4 documents: 3 log 3 / 4 - log 4 = -0.562, and 1 - 0.562 / 1.386 =
        // 0.594.
        double sum_p_log_p = stats.tf_log_tf / gf - std::log(gf);
        double g = 1 + sum_p_log_p / std::log(double(documents));
        // Rounding can carry the result slightly outside the range.
        return std::clamp(g, 0.0, 1.0);
    }
    }
    return 0;
}

}
