/*
 * Adds up the weighted term vectors of the words the index knows into one vector of rank doubles.
 * The constructor builds two lookups from the keys file, and fold() uses them to turn words into
 * term ids, which it sorts and sums run by run. The keys file must outlive the Folder, which keeps
 * views of its term texts.
 */
#include "fold.h"

#include "corpus.h"

#include <algorithm>

namespace lsa {

namespace {

    constexpr std::uint32_t unknown = 0xFFFFFFFFu;

    // Slot of a square token (see is_square_token) in Folder::square_ids_.
    std::size_t square_slot(std::string_view word)
    {
        std::size_t n = 0;
        for (std::size_t i = 1; i < word.size(); ++i)
            n = n * 10 + std::size_t(word[i] - '0');
        // b12 gets slot 12 and r12 slot 1012, so n has to stay below 1000 to fit the 2000 entries.
        return (word[0] == 'r') * 1000 + n;
    }

}

Folder::Folder(const KeysFile& keys)
    : keys_(keys)
    , square_ids_(2000, unknown)
{
    term_ids_.reserve(keys.term_count());
    for (std::size_t i = 0; i < keys.term_count(); ++i) {
        term_ids_.emplace(keys.term(i), static_cast<std::uint32_t>(i));
        if (is_square_token(keys.term(i)))
            square_ids_[square_slot(keys.term(i))] = static_cast<std::uint32_t>(i);
    }
}

std::size_t Folder::fold(const std::vector<std::string_view>& words, double* projection)
{
    const std::size_t rank = keys_.rank();
    std::fill(projection, projection + rank, 0.0);
    ids_.clear();
    for (std::string_view w : words) {
        if (is_square_token(w)) {
            // A square token is either in square_ids_ or not a term at all.
            const std::uint32_t id = square_ids_[square_slot(w)];
            if (id != unknown)
                ids_.push_back(id);
            continue;
        }
        auto it = term_ids_.find(w);
        if (it != term_ids_.end())
            ids_.push_back(it->second);
    }
    // Sorted ids make runs of repeated words (their tf) and a fixed summation order.
    std::sort(ids_.begin(), ids_.end());
    // Ids 4, 4, 9 add term 4 once with a count of 2, then term 9 with a count of 1.
    for (std::size_t i = 0; i < ids_.size();) {
        std::size_t j = i;
        while (j < ids_.size() && ids_[j] == ids_[i])
            ++j;
        const std::uint32_t term = ids_[i];
        const double x = local_weight(keys_.local(), static_cast<std::uint32_t>(j - i))
            * keys_.global_weight(term);
        const double* u = keys_.term_vector(term);
        for (std::size_t c = 0; c < rank; ++c)
            projection[c] += x * u[c];
        i = j;
    }
    return ids_.size();
}

}
