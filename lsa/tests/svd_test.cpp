/*
 * Checks the truncated SVD built from a Gram matrix against LAPACK's dgesvd run on the matrix
 * itself. Each sample matrix takes two paths: through its Gram matrix into the code under test,
 * and unchanged into the reference routine. Values are then compared relative to the largest one,
 * and vectors by their dot product. A second test covers how the rank is limited, down to zero and
 * empty input.
 */
#include "svd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Fortran interface: arguments go by pointer, except the lengths of the two character arguments,
// which follow by value at the end.
extern "C" void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
    const int* lda, double* s, double* u, const int* ldu, double* vt, const int* ldvt, double* work,
    const int* lwork, int* info, std::size_t jobu_len, std::size_t jobvt_len);

namespace {

// A column-major m x n matrix.
struct Matrix {
    int m;
    int n;
    std::vector<double> a;
    double at(int i, int j) const { return a[i + std::size_t(j) * m]; }
};

// X times its transpose, m x m. Its eigenvalues are the squares of X's singular values and its
// eigenvectors X's left singular vectors. Being symmetric, it reads the same by rows or by
// columns.
std::vector<double> gram_of(const Matrix& x)
{
    std::vector<double> g(std::size_t(x.m) * x.m, 0.0);
    for (int i = 0; i < x.m; ++i)
        for (int k = 0; k < x.m; ++k)
            for (int j = 0; j < x.n; ++j)
                g[i + std::size_t(k) * x.m] += x.at(i, j) * x.at(k, j);
    return g;
}

// Singular values (descending) and left singular vectors straight from LAPACK's dgesvd.
void direct_svd(Matrix x, std::vector<double>& s, std::vector<double>& u)
{
    // dgesvd overwrites its input, hence the matrix taken by value. It is called twice: lwork = -1
    // only asks for the best workspace size, returned in `size`. "A" asks for all m left vectors,
    // so u is m x m even for a tall matrix; "N" leaves vt unused.
    const int k = std::min(x.m, x.n);
    s.assign(k, 0);
    u.assign(std::size_t(x.m) * x.m, 0);
    double vt = 0;
    int one = 1;
    int lwork = -1;
    int info = 0;
    double size = 0;
    dgesvd_("A", "N", &x.m, &x.n, x.a.data(), &x.m, s.data(), u.data(), &x.m, &vt, &one, &size,
        &lwork, &info, 1, 1);
    ASSERT_EQ(info, 0);
    lwork = static_cast<int>(size);
    std::vector<double> work(lwork);
    dgesvd_("A", "N", &x.m, &x.n, x.a.data(), &x.m, s.data(), u.data(), &x.m, &vt, &one,
        work.data(), &lwork, &info, 1, 1);
    ASSERT_EQ(info, 0);
}

// Repeatable entries from a linear congruential sequence whose unsigned overflow wraps: multiples
// of 1/250 from -1 to 2.996.
Matrix sample(int m, int n, unsigned seed)
{
    Matrix x { m, n, std::vector<double>(std::size_t(m) * n) };
    for (auto& v : x.a) {
        seed = seed * 1103515245u + 12345u;
        v = ((seed >> 8) % 1000) / 250.0 - 1.0;
    }
    return x;
}

TEST(TruncatedSvd, MatchesDirectLapackSvd)
{
    // Wide like a terms-by-documents matrix, tall, and square.
    for (auto [m, n] : { std::pair { 6, 11 }, std::pair { 9, 4 }, std::pair { 7, 7 } }) {
        Matrix x = sample(m, n, 17u * m + n);
        // The requested 100 exceeds every m here, so only the matrix limits the rank: 9 x 4 must
        // give 4.
        lsa::TruncatedSvd svd = lsa::truncated_svd_from_gram(gram_of(x), m, 100);
        std::vector<double> s, u;
        direct_svd(x, s, u);
        const std::size_t nonzero = std::min(m, n);
        ASSERT_EQ(svd.rank, nonzero) << m << "x" << n;
        for (std::size_t i = 0; i < nonzero; ++i) {
            EXPECT_NEAR(svd.values[i], s[i], 1e-9 * s[0]) << m << "x" << n << " sigma " << i;
            // Same vector up to sign; ours has its largest component positive.
            double dot = 0;
            double largest = 0;
            for (int r = 0; r < m; ++r) {
                // Our vectors are stored by rows, rank entries to a row; LAPACK's are stored by
                // columns.
                double ours = svd.vectors[r * svd.rank + i];
                dot += ours * u[r + std::size_t(i) * m];
                if (std::fabs(ours) > std::fabs(largest))
                    largest = ours;
            }
            EXPECT_NEAR(std::fabs(dot), 1.0, 1e-8) << m << "x" << n << " vector " << i;
            EXPECT_GT(largest, 0);
        }
        // Looser than above: a square root turns a rounding error near 1e-16 in an eigenvalue into
        // about 1e-8.
        for (std::size_t i = nonzero; i < svd.values.size(); ++i)
            EXPECT_NEAR(svd.values[i], 0, 1e-6 * s[0]);
    }
}

TEST(TruncatedSvd, RankIsCappedByRequestAndByNumericalRank)
{
    // Rank 2: the third row is the sum of the first two, the fourth is zero.
    Matrix x { 4, 3, { 1, 0, 1, 0, 2, 1, 3, 0, 0, 3, 3, 0 } };
    EXPECT_EQ(lsa::truncated_svd_from_gram(gram_of(x), 4, 40).rank, 2u);
    EXPECT_EQ(lsa::truncated_svd_from_gram(gram_of(x), 4, 1).rank, 1u);
    EXPECT_EQ(lsa::truncated_svd_from_gram(std::vector<double>(9, 0.0), 3, 40).rank, 0u);
    EXPECT_EQ(lsa::truncated_svd_from_gram({}, 0, 40).rank, 0u);
}

}
