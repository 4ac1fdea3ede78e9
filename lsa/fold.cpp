#include "fold.h"

#include <algorithm>

namespace lsa {

Folder::Folder(const KeysFile& keys)
    : keys_(keys)
{
    term_ids_.reserve(keys.term_count());
    for (std::size_t i = 0; i < keys.term_count(); ++i)
        term_ids_.emplace(keys.term(i), static_cast<std::uint32_t>(i));
}

std::size_t Folder::fold(const std::vector<std::string_view>& words, double* projection)
{
    const std::size_t rank = keys_.rank();
    std::fill(projection, projection + rank, 0.0);
    ids_.clear();
    for (std::string_view w : words) {
        auto it = term_ids_.find(w);
        if (it != term_ids_.end())
            ids_.push_back(it->second);
    }
    // Sorted ids make runs of repeated words (their tf) and a fixed summation order.
    std::sort(ids_.begin(), ids_.end());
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
