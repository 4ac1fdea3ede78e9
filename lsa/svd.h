#ifndef LSA_SVD_H
#define LSA_SVD_H

#include <cstddef>
#include <vector>

namespace lsa {

// Leading left singular vectors and the singular values of a terms-by-documents matrix A.
struct TruncatedSvd {
    std::size_t terms = 0;
    std::size_t rank = 0;
    std::vector<double> values; // all `terms` singular values, descending
    std::vector<double> vectors; // terms x rank, row-major: term i's coordinates start at i*rank
};

// Singular values at or below this fraction of the largest are numerical zeros: the Gram route
// only resolves them to about sqrt(machine epsilon), and dividing by them would amplify noise.
constexpr double rank_tolerance = 1e-6;

// The truncated SVD of A from its Gram matrix G = A * A^T (terms x terms, symmetric; only the
// upper triangle in column-major order is read), by LAPACK's symmetric eigensolver dsyevr:
// singular values are the square roots of G's eigenvalues, left singular vectors its
// eigenvectors. The rank is min(max_rank, number of singular values above rank_tolerance times
// the largest). Each vector's largest-magnitude component (the first one on a tie) is made
// positive so that two builds of the same corpus write identical files. Throws Error when LAPACK
// reports a failure.
TruncatedSvd truncated_svd_from_gram(
    std::vector<double> gram, std::size_t terms, std::size_t max_rank);

}

#endif
