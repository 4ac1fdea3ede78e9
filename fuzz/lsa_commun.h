// What the toolkit's fuzz targets share: folding words as tplus does, and the checks every
// answer of syn must pass whatever the index holds.
#ifndef FUZZ_LSA_COMMUN_H
#define FUZZ_LSA_COMMUN_H

#include "dossier.h"
#include "fold.h"
#include "index_files.h"
#include "query_vector.h"
#include "similarity.h"

#include <cmath>
#include <set>
#include <string_view>
#include <vector>

// tplus: the words folded into keys' space, scaled by Sigma^scale.
inline lsa::QueryVector Replier(
    const lsa::KeysFile& keys, const std::vector<std::string_view>& mots, int echelle)
{
    lsa::QueryVector q;
    q.build_id = keys.build_id();
    q.scale = echelle;
    q.values.resize(keys.rank());
    q.known_words = lsa::Folder(keys).fold(mots, q.values.data());
    for (std::size_t c = 0; c < keys.rank(); ++c)
        q.values[c] *= std::pow(keys.singular_values()[c], echelle);
    return q;
}

// syn's answer: at most count hits (all for 0), of existing documents within the set asked for,
// similarity at most 1.000000, ordered as sort -r -k3 orders the printed lines.
inline void VerifieReponse(const lsa::DocumentsFile& docs, const lsa::SearchOptions& options,
    const std::vector<lsa::Hit>& hits)
{
    if (options.count != 0 && hits.size() > options.count)
        Echec("%zu hits for -n %zu", hits.size(), options.count);
    std::set<std::uint32_t> numeros;
    for (std::size_t i = 0; i < docs.count(); ++i)
        numeros.insert(docs.number(i));
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const lsa::Hit& h = hits[i];
        if (numeros.count(h.number) == 0 || h.number < options.first || h.number > options.last)
            Echec("hit %u is not a document of the set asked for", h.number);
        if (h.similarity > 1000000)
            Echec("similarity %u above 1", h.similarity);
        if (i > 0
            && (hits[i - 1].similarity < h.similarity
                || (hits[i - 1].similarity == h.similarity && hits[i - 1].number <= h.number)))
            Echec("hits %zu and %zu out of order", i - 1, i);
    }
}

#endif
