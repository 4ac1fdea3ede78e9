/*
 * Turns the eigenvalues and eigenvectors that LAPACK finds for a Gram matrix into singular values
 * and a rank-limited matrix of vectors. The solver runs twice, first to learn its workspace sizes
 * and then to decompose. Its ascending, column-major output is then reversed, cut at the rank and
 * transposed into the row-major layout of the result.
 */
#include "svd.h"

#include "error.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

extern "C" {
// LAPACK (Fortran) symmetric eigensolver; the trailing lengths are the hidden lengths of the
// three character arguments that gfortran expects.
void dsyevr_(const char* jobz, const char* range, const char* uplo, const int* n, double* a,
    const int* lda, const double* vl, const double* vu, const int* il, const int* iu,
    const double* abstol, int* m, double* w, double* z, const int* ldz, int* isuppz, double* work,
    const int* lwork, int* iwork, const int* liwork, int* info, std::size_t jobz_len,
    std::size_t range_len, std::size_t uplo_len);
}

namespace lsa {

TruncatedSvd truncated_svd_from_gram(
    std::vector<double> gram, std::size_t terms, std::size_t max_rank)
{
    assert(gram.size() == terms * terms);
    TruncatedSvd svd;
    svd.terms = terms;
    // LAPACK requires leading dimensions of at least 1, so an empty matrix returns here with rank
    // 0 and no values or vectors.
    if (terms == 0)
        return svd;

    const int n = static_cast<int>(terms);
    // Range "A" asks for all eigenvalues, so the solver ignores the value bounds and index bounds
    // these two fill.
    const double unused = 0;
    const int unused_index = 0;
    const double abstol = 0;
    int found = 0;
    int info = 0;
    std::vector<double> eigenvalues(terms);
    std::vector<double> z(terms * terms);
    std::vector<int> isuppz(2 * terms);
    // A length of -1 makes the first call a workspace query: it only stores the optimal sizes in
    // work_size and iwork_size.
    int lwork = -1;
    int liwork = -1;
    double work_size = 0;
    int iwork_size = 0;
    dsyevr_("V", "A", "U", &n, gram.data(), &n, &unused, &unused, &unused_index, &unused_index,
        &abstol, &found, eigenvalues.data(), z.data(), &n, isuppz.data(), &work_size, &lwork,
        &iwork_size, &liwork, &info, 1, 1, 1);
    if (info != 0)
        throw Error("LAPACK dsyevr workspace query failed (info " + std::to_string(info) + ")");
    lwork = static_cast<int>(work_size);
    liwork = iwork_size;
    std::vector<double> work(static_cast<std::size_t>(lwork));
    std::vector<int> iwork(static_cast<std::size_t>(liwork));
    // This call overwrites gram, which is why the function takes its own copy.
    dsyevr_("V", "A", "U", &n, gram.data(), &n, &unused, &unused, &unused_index, &unused_index,
        &abstol, &found, eigenvalues.data(), z.data(), &n, isuppz.data(), work.data(), &lwork,
        iwork.data(), &liwork, &info, 1, 1, 1);
    if (info != 0 || found != n)
        throw Error("LAPACK dsyevr failed to decompose the Gram matrix (info "
            + std::to_string(info) + ")");

    // dsyevr returns ascending eigenvalues; rounding can leave tiny negative ones for a
    // semi-definite G.
    svd.values.resize(terms);
    for (std::size_t i = 0; i < terms; ++i)
        svd.values[i] = std::sqrt(std::max(eigenvalues[terms - 1 - i], 0.0));

    std::size_t rank = 0;
    // The values descend, so the first one to fail ends the count: 10, 2, 0.000005 has a cutoff of
    // 0.00001 and gives rank 2 if max_rank allows it.
    while (rank < std::min(max_rank, terms) && svd.values[rank] > 0
        && svd.values[rank] > rank_tolerance * svd.values[0])
        ++rank;
    svd.rank = rank;
    svd.vectors.assign(terms * rank, 0);
    for (std::size_t c = 0; c < rank; ++c) {
        // Eigenvector columns ascend like the eigenvalues, so with 5 terms the leading vector (c =
        // 0) is column 4, starting at z[20].
        const double* column = z.data() + (terms - 1 - c) * terms;
        std::size_t largest = 0;
        for (std::size_t i = 1; i < terms; ++i)
            if (std::fabs(column[i]) > std::fabs(column[largest]))
                largest = i;
        double sign = column[largest] < 0 ? -1 : 1;
        for (std::size_t i = 0; i < terms; ++i)
            svd.vectors[i * rank + c] = sign * column[i];
    }
    return svd;
}

}
